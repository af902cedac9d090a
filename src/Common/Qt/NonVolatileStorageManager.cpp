#include "Common/Qt/NonVolatileStorageManager.h"

#include "JXNet/Core/LogFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace
{
constexpr qint64 kAlignment = 8;
const char* const kShellNotSupported = "RunShellCommand only supported on Linux";
} // namespace

cNonVolatileStorageManager::cNonVolatileStorageManager(QString fileName, qint64 size, bool clear, bool align)
    : mSizeOfSRAM(size < 0 ? 0 : size)
    , mAlign(align)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());

    mFile = new QFile(fileName);
    if (!mFile->open(QIODevice::ReadWrite))
    {
        LogError(JX_HERE, "Could not create SRAM File: %s\n%s", qPrintable(fileName), qPrintable(mFile->errorString()));
        return;
    }
    mFile->flush();

    if (mFile->size() != 0 && mFile->size() >= mSizeOfSRAM)
    {
        if (!MapFile(mSizeOfSRAM))
            return;
        if (clear)
            std::memset(mStartAddress, 0, static_cast<size_t>(mSizeOfSRAM));
    }
    else
    {
        // A file that is too short starts from zero as a whole: its old layout cannot be trusted.
        mFile->resize(mSizeOfSRAM);
        mFile->close();
        if (!mFile->open(QIODevice::ReadWrite))
        {
            LogError(JX_HERE, "Could not re-open file %s", qPrintable(fileName));
            return;
        }
        if (!MapFile(mSizeOfSRAM))
            return;
        std::memset(mStartAddress, 0, static_cast<size_t>(mSizeOfSRAM));
    }
    mNextFreeOffset = 0;
}

bool cNonVolatileStorageManager::MapFile(qint64 size)
{
    mStartAddress = size > 0 ? mFile->map(0, size) : nullptr;
    if (mStartAddress == nullptr)
    {
        LogError(JX_HERE, "SRAM Mapping Failed");
        return false;
    }
    return true;
}

cNonVolatileStorageManager::~cNonVolatileStorageManager()
{
    if (mFile->isOpen() && !mFile->flush())
        LogError(JX_HERE, "Failed to flush NonVolatileStorage! Err: %d, - %s - %s", static_cast<int>(mFile->error()),
                 qPrintable(mFile->errorString()), qPrintable(mFile->fileName()));
    if (mStartAddress != nullptr)
        mFile->unmap(mStartAddress);
    mFile->close();
    delete mFile;
}

void* cNonVolatileStorageManager::AllocateBBSRAM(size_t size, const char* name)
{
    qint64 offset = mNextFreeOffset;
    if (mAlign && offset % kAlignment != 0)
        offset += kAlignment - offset % kAlignment;
    const qint64 end = offset + static_cast<qint64>(size);
    mNextFreeOffset = end;

    // Without a file the blocks come from memory laid out like the file, so objects that
    // treat neighbouring blocks as one still stay inside it; nothing is kept.
    if (mStartAddress == nullptr && end <= mSizeOfSRAM)
    {
        if (!mVolatileMemory)
            mVolatileMemory.reset(new UBYTE[static_cast<size_t>(mSizeOfSRAM)]());
        Trace(name, size, -1);
        return mVolatileMemory.get() + offset;
    }
    if (mStartAddress == nullptr || end > mSizeOfSRAM)
    {
        LogError(JX_HERE, "Alloccation out of range. Size = %d", static_cast<int>(size));
        LogError(JX_HERE, "mNextFreeAddress = %llX, mStartAddress = %llX, mSizeOfSRAM = %llX",
                 static_cast<unsigned long long>(reinterpret_cast<quintptr>(mStartAddress) + end),
                 static_cast<unsigned long long>(reinterpret_cast<quintptr>(mStartAddress)),
                 static_cast<unsigned long long>(mSizeOfSRAM));
        // Never hand out memory past the mapping: the caller writes its block at once.
        mSpareBlocks.emplace_back(new UBYTE[size == 0 ? 1 : size]());
        Trace(name, size, -1);
        return mSpareBlocks.back().get();
    }
    Trace(name, size, offset);
    return mStartAddress + offset;
}

void cNonVolatileStorageManager::SetAllocationPosition(qint64 offset)
{
    if (offset < 0 || offset > mSizeOfSRAM)
    {
        LogError(JX_HERE, "Allocation position %lld outside the SRAM of %lld bytes", static_cast<long long>(offset),
                 static_cast<long long>(mSizeOfSRAM));
        return;
    }
    mNextFreeOffset = offset;
}

void cNonVolatileStorageManager::Trace(const char* name, size_t size, qint64 offset)
{
    if (name == nullptr)
        name = "";
    if (mTraceNames.empty() || std::strcmp(mTraceNames.back().c_str(), name) != 0)
        mTraceNames.emplace_back(name);
    mTrace.push_back({static_cast<uint32_t>(mTraceNames.size() - 1), size, offset});
}

const std::vector<cNonVolatileStorageManager::sAllocation>& cNonVolatileStorageManager::GetAllocationTrace() const
{
    mTraceView.reserve(mTrace.size());
    for (size_t i = mTraceView.size(); i < mTrace.size(); ++i)
        mTraceView.push_back({mTraceNames[mTrace[i].mName], mTrace[i].mSize, mTrace[i].mOffset});
    return mTraceView;
}

void cNonVolatileStorageManager::PrintAllocationTrace() const
{
    for (const sTraceEntry& a : mTrace)
        LogTrace(JX_HERE, "SRAM block \"%s\" size %llu offset %lld", mTraceNames[a.mName].c_str(),
                 static_cast<unsigned long long>(a.mSize), static_cast<long long>(a.mOffset));
}

bool cNonVolatileStorageManager::ValidateBBSRAMBlock(UWORD* startMarker, UWORD startMagic, UWORD* endMarker,
                                                     UWORD endMagic)
{
    if (startMarker == nullptr || endMarker == nullptr || endMarker < startMarker)
    {
        LogError(JX_HERE, "Invalid SRAM block markers");
        return false;
    }
    if (*startMarker == startMagic && *endMarker == endMagic)
        return true;
    std::memset(startMarker, 0,
                static_cast<size_t>(reinterpret_cast<UBYTE*>(endMarker) - reinterpret_cast<UBYTE*>(startMarker)));
    return false;
}

// The units run these through their own system shell; the PC program never runs a command.
bool cNonVolatileStorageManager::RunShellCommand(const QString&, int* exitCode, QString* output, QString* error)
{
    return RunShellCommand(exitCode, output, error);
}

bool cNonVolatileStorageManager::RunShellCommand(int* exitCode, QString* output, QString* error)
{
    if (exitCode != nullptr)
        *exitCode = 1;
    if (output != nullptr)
        *output = QString();
    if (error != nullptr)
        *error = QString::fromLatin1(kShellNotSupported);
    return false;
}
