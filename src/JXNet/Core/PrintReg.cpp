#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/RegRoutr.h"

#include <cstdio>
#include <ctime>
#include <vector>

void cRegistryRouter::DescribeLocal(UWORD handle, char* out, size_t size)
{
    if (handle > NUMBER_OF_HANDLES)
        std::snprintf(out, size, "INVALID_HANDLE");
    else if (handle == 0)
        std::snprintf(out, size, "Registry");
    else if (mObjects[handle] == nullptr)
        std::snprintf(out, size, "NULL Object - Handle %d", handle);
    else
        std::snprintf(out, size, "%s", &mNames[handle * NAME_SIZE]);
}

void cRegistryRouter::PrintMesspools()
{
    std::FILE* file = std::fopen("Messpools.txt", "a");
    if (file == nullptr)
    {
        LogError(JX_HERE, "Could not open Messpools.txt for writing");
        return;
    }
    char timeText[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(timeText, sizeof(timeText), "%H:%M:%S %d/%m/%Y", &local);
    std::fprintf(file, "-------------------Messpools Printout: %s\n", timeText);

    struct sLine
    {
        UWORD mConnectionId, mMethod, mLength, mSource, mDestination;
    };
    std::vector<sLine> lines;
    {
        // Runs on the dispatch thread: the batch in hand (this request first) is still queued.
        std::lock_guard<std::recursive_mutex> lock(mBufferLock);
        lines.reserve(mDispatching.size() + mMessageBuffer.size());
        for (const std::deque<cJXNetMessage*>* list : {&mDispatching, &mMessageBuffer})
            for (const cJXNetMessage* m : *list)
                lines.push_back({m->mConnectionId, m->mMethod, m->mLength, m->mSource, m->mDestination});
    }
    std::lock_guard<std::recursive_mutex> lock(mObjectLock);
    for (const sLine& line : lines)
    {
        UWORD adjusted = line.mMethod;
        char kind[80];
        if (line.mMethod < NUMBER_OF_SYSTEM_METHODS)
            std::snprintf(kind, sizeof(kind), "Is: %s", SystemMethodName(line.mMethod));
        else if (line.mMethod < NON_PARAMETER_BASE)
            std::snprintf(kind, sizeof(kind), "unspecified base method");
        else if (line.mMethod < PARAMETER_BASE)
        {
            adjusted = static_cast<UWORD>(line.mMethod - NON_PARAMETER_BASE);
            std::snprintf(kind, sizeof(kind), "NON_PARAMETER_BASE method");
        }
        else
        {
            adjusted = static_cast<UWORD>(line.mMethod - PARAMETER_BASE);
            std::snprintf(kind, sizeof(kind), "PARAMETER_BASE method");
        }
        char source[96];
        if (line.mConnectionId != 0)
            std::snprintf(source, sizeof(source), "Remote Object - Handle %d", line.mSource);
        else
            DescribeLocal(line.mSource, source, sizeof(source));
        char destination[96];
        DescribeLocal(line.mDestination, destination, sizeof(destination));
        std::fprintf(file,
                     "Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   Source: \"%s\"   "
                     "Destination: \"%s\"\n",
                     line.mConnectionId, line.mMethod, adjusted, kind, line.mLength, source, destination);
    }
    std::fprintf(file, "----------------------------------End: %s\n", timeText);
    std::fclose(file);
}
