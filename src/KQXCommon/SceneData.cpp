#include "KQXCommon/SceneData.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace
{
constexpr int kNameBufferSize = 64;

// Where each whole entry lies; f(offset, entry size, name) answers whether to stop.
template <class F>
void WalkEntries(const UBYTE* buffer, ULONG length, F&& f)
{
    ULONG offset = 0;
    while (offset + 2 <= length)
    {
        const ULONG entryLength = (static_cast<ULONG>(buffer[offset]) << 8) | buffer[offset + 1];
        const ULONG size = 2 + entryLength;
        if (offset + size > length)
            return;
        // Names are compared whole, cut at 63 characters like every net-object name.
        char name[kNameBufferSize] = {};
        const ULONG nameBytes = std::min<ULONG>(entryLength, kNameBufferSize - 1);
        std::memcpy(name, buffer + offset + 2, nameBytes);
        if (f(offset, size, static_cast<const char*>(name)))
            return;
        offset += size;
    }
}
} // namespace

cSceneData::cSceneData()
    : mBuffer(new UBYTE[BUFFER_SIZE])
{
}

cSceneData::cSceneData(const cSceneData& other)
    : mBuffer(new UBYTE[BUFFER_SIZE])
    , mLength(other.mLength)
{
    std::memcpy(mBuffer, other.mBuffer, mLength);
}

cSceneData& cSceneData::operator=(const cSceneData& other)
{
    if (this != &other)
    {
        mLength = other.mLength;
        std::memcpy(mBuffer, other.mBuffer, mLength);
    }
    return *this;
}

cSceneData::~cSceneData()
{
    delete[] mBuffer;
}

bool cSceneData::SetLength(ULONG length)
{
    if (length > MAXIMUM_LENGTH)
    {
        LogError(JX_HERE, "Scene data length %lu exceeds %lu", static_cast<unsigned long>(length),
                 static_cast<unsigned long>(MAXIMUM_LENGTH));
        return false;
    }
    mLength = length;
    return true;
}

bool cSceneData::operator==(const cSceneData& other) const
{
    return mLength == other.mLength && std::memcmp(mBuffer, other.mBuffer, mLength) == 0;
}

bool cSceneData::Write(QIODevice& device) const
{
    const char head[5] = {static_cast<char>(STREAM_VERSION), static_cast<char>(mLength >> 24),
                          static_cast<char>(mLength >> 16), static_cast<char>(mLength >> 8),
                          static_cast<char>(mLength)};
    bool written = device.write(head, sizeof head) == static_cast<qint64>(sizeof head);
    written = device.write(reinterpret_cast<const char*>(mBuffer), mLength) == static_cast<qint64>(mLength) && written;
    return device.write(&STREAM_SENTINEL, 1) == 1 && written;
}

bool cSceneData::Read(QIODevice& device)
{
    char version = 0;
    if (device.read(&version, 1) != 1 || static_cast<UBYTE>(version) != STREAM_VERSION)
    {
        LogError(JX_HERE, "Invalid Scene Data Version: %d", static_cast<UBYTE>(version));
        return false;
    }
    UBYTE lengthBytes[4] = {};
    const qint64 got = device.read(reinterpret_cast<char*>(lengthBytes), sizeof lengthBytes);
    if (got != static_cast<qint64>(sizeof lengthBytes))
    {
        LogError(JX_HERE, "Truncated Scene Required %d Actual %d", 4, static_cast<int>(got < 0 ? 0 : got));
        mLength = 0;
        return false;
    }
    const ULONG length = (static_cast<ULONG>(lengthBytes[0]) << 24) | (static_cast<ULONG>(lengthBytes[1]) << 16)
                       | (static_cast<ULONG>(lengthBytes[2]) << 8) | lengthBytes[3];
    if (!SetLength(length))
    {
        mLength = 0;
        return false;
    }
    const qint64 read = device.read(reinterpret_cast<char*>(mBuffer), length);
    if (read != static_cast<qint64>(length))
    {
        LogError(JX_HERE, "Truncated Scene Required %d Actual %d", static_cast<int>(length),
                 static_cast<int>(read < 0 ? 0 : read));
        mLength = 0;
        return false;
    }
    char sentinel = 0;
    if (device.read(&sentinel, 1) != 1 || sentinel != STREAM_SENTINEL)
    {
        LogError(JX_HERE, "Invalid Scene SentinelData: %d, Bytes: %d", static_cast<UBYTE>(sentinel),
                 static_cast<int>(length));
        mLength = 0;
        return false;
    }
    return true;
}

void cSceneData::SendData(cJXNetMessage& message, const std::function<void(const cJXNetMessage&)>& send) const
{
    message.SetLength(4);
    message.SetULONG(mLength, 0);
    send(message);
    for (ULONG position = 0; position < mLength;)
    {
        const UWORD chunk = static_cast<UWORD>(std::min<ULONG>(CHUNK_SIZE, mLength - position));
        message.SetLength(chunk);
        std::memcpy(message.GetPointer(0), mBuffer + position, chunk);
        send(message);
        position += chunk;
    }
}

void cSceneData::SendData(cJXNetMessage& message) const
{
    SendData(message, [](const cJXNetMessage& m) { Send(m); });
}

cSceneData::eTransferState cSceneData::ReceiveLength(const cJXNetMessage& message, ULONG& position)
{
    position = 0;
    if (message.mLength < 4)
    {
        LogError(JX_HERE, "Short scene data length message: %d bytes", message.mLength);
        mLength = 0;
        return TRANSFER_FAILED;
    }
    if (!SetLength(message.GetULONG(0)))
    {
        mLength = 0;
        return TRANSFER_FAILED;
    }
    return mLength == 0 ? TRANSFER_COMPLETE : TRANSFER_INCOMPLETE;
}

cSceneData::eTransferState cSceneData::ReceiveChunk(const cJXNetMessage& message, ULONG& position)
{
    if (position > mLength || message.mLength > mLength - position)
    {
        LogError(JX_HERE, "Scene data chunk of %d bytes at %lu passes the announced length %lu", message.mLength,
                 static_cast<unsigned long>(position), static_cast<unsigned long>(mLength));
        mLength = 0;
        return TRANSFER_FAILED;
    }
    std::memcpy(mBuffer + position, message.GetPointer(0), message.mLength);
    position += message.mLength;
    return position == mLength ? TRANSFER_COMPLETE : TRANSFER_INCOMPLETE;
}

int cSceneData::CountEntries(const char* name) const
{
    int count = 0;
    WalkEntries(mBuffer, mLength, [&](ULONG, ULONG, const char* entryName) {
        if (std::strcmp(entryName, name) == 0)
            ++count;
        return false;
    });
    return count;
}

int cSceneData::RemoveEntries(const std::function<bool(const char* name)>& remove)
{
    int removed = 0;
    ULONG kept = 0;
    ULONG walked = 0;
    WalkEntries(mBuffer, mLength, [&](ULONG offset, ULONG size, const char* name) {
        walked = offset + size;
        if (remove(name))
            ++removed;
        else
        {
            if (kept != offset)
                std::memmove(mBuffer + kept, mBuffer + offset, size);
            kept += size;
        }
        return false;
    });
    if (removed == 0)
        return 0;
    // A broken tail after the last whole entry moves up with the rest.
    const ULONG tail = mLength - walked;
    std::memmove(mBuffer + kept, mBuffer + walked, tail);
    mLength = kept + tail;
    return removed;
}

void cSceneData::StripEmbeddedAndMIDIEntries()
{
    RemoveEntries([](const char* name) {
        return std::strcmp(name, EMBEDDED_SCENE_RECALL) == 0 || std::strcmp(name, SCENE_CUSTOM_MIDI) == 0;
    });
}

QIODevice& operator<<(QIODevice& device, const cSceneData& data)
{
    data.Write(device);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneData& data)
{
    data.Read(device);
    return device;
}
