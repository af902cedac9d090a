#include "JXNet/Core/ConnectionBase.h"

#include "JXNet/Core/LogFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
inline void PutUWORD(UBYTE* out, UWORD value)
{
    out[0] = static_cast<UBYTE>(value >> 8);
    out[1] = static_cast<UBYTE>(value);
}

constexpr ULONG MESSAGE_HEADER_SIZE = 10; // four routing words and the length
constexpr ULONG UTIL_HEADER_SIZE = 2;     // the length
} // namespace

namespace
{
void EncodeMessageFrame(UBYTE* out, const cJXNetMessage& message)
{
    const UWORD length = message.mLength;
    out[0] = MESSAGE_FRAME_START;
    PutUWORD(out + 1, message.mConnectionId);
    PutUWORD(out + 3, message.mDestination);
    PutUWORD(out + 5, message.mSource);
    PutUWORD(out + 7, message.mMethod);
    PutUWORD(out + 9, length);
    if (length != 0 && message.mData != nullptr)
        std::memcpy(out + 11, message.mData, length);
    out[11 + length] = MESSAGE_FRAME_END;
}

void EncodeUtilFrame(UBYTE* out, const UBYTE* payload, UWORD length)
{
    out[0] = UTIL_FRAME_START;
    PutUWORD(out + 1, length);
    if (length != 0 && payload != nullptr)
        std::memcpy(out + 3, payload, length);
    else if (length != 0)
        std::memset(out + 3, 0, length);
    out[3 + length] = UTIL_FRAME_END;
}

UBYTE* Extend(std::vector<UBYTE>& out, ULONG length)
{
    const size_t start = out.size();
    out.resize(start + length);
    return out.data() + start;
}
} // namespace

sFrame BuildMessageFrame(const cJXNetMessage& message)
{
    sFrame frame;
    frame.mLength = message.mLength + MESSAGE_FRAME_OVERHEAD;
    frame.mBytes.reset(new UBYTE[frame.mLength]);
    EncodeMessageFrame(frame.mBytes.get(), message);
    return frame;
}

sFrame BuildUtilFrame(const UBYTE* payload, UWORD length)
{
    sFrame frame;
    frame.mLength = length + UTIL_FRAME_OVERHEAD;
    frame.mBytes.reset(new UBYTE[frame.mLength]);
    EncodeUtilFrame(frame.mBytes.get(), payload, length);
    return frame;
}

ULONG AppendMessageFrame(std::vector<UBYTE>& out, const cJXNetMessage& message)
{
    const ULONG length = message.mLength + MESSAGE_FRAME_OVERHEAD;
    EncodeMessageFrame(Extend(out, length), message);
    return length;
}

ULONG AppendUtilFrame(std::vector<UBYTE>& out, const UBYTE* payload, UWORD length)
{
    const ULONG frameLength = length + UTIL_FRAME_OVERHEAD;
    EncodeUtilFrame(Extend(out, frameLength), payload, length);
    return frameLength;
}

std::vector<UBYTE> BuildByeFrame()
{
    static const UBYTE bye[] = {'B', 'Y', 'E'};
    sFrame frame = BuildUtilFrame(bye, sizeof(bye));
    return std::vector<UBYTE>(frame.mBytes.get(), frame.mBytes.get() + frame.mLength);
}

cConnectionBase::~cConnectionBase() = default;

void cConnectionBase::MessageReceived(const UBYTE* data, ULONG count)
{
    if (data == nullptr)
        return;
    ULONG position = 0;
    while (position < count)
    {
        switch (mReceivingMessageType)
        {
        case RECEIVING_NONE:
        {
            const UBYTE byte = data[position++];
            if (byte == MESSAGE_FRAME_START)
            {
                mReceivingMessageType = RECEIVING_MESSAGE;
                mFrameIndex = 0;
            }
            else if (byte == UTIL_FRAME_START)
            {
                mReceivingMessageType = RECEIVING_UTIL;
                mFrameIndex = 0;
            }
            else
            {
                ++mSkippedBytes;
            }
            break;
        }
        case RECEIVING_MESSAGE:
            position = StoringJXNetMessage(data, count, position);
            break;
        case RECEIVING_UTIL:
            position = StoringUtilMessage(data, count, position);
            break;
        default:
            LogError(JX_HERE, "Invalid mReceivingMessageType");
            ++position;
            break;
        }
    }
}

ULONG cConnectionBase::StoringJXNetMessage(const UBYTE* data, ULONG count, ULONG position)
{
    cJXNetMessage& message = mReceivingMessage;
    while (position < count)
    {
        const ULONG index = mFrameIndex;
        if (index < MESSAGE_HEADER_SIZE)
        {
            const UBYTE byte = data[position++];
            const bool high = (index & 1) == 0;
            UWORD* field = nullptr;
            switch (index / 2)
            {
            case 0: field = &message.mConnectionId; break;
            case 1: field = &message.mDestination; break;
            case 2: field = &message.mSource; break;
            case 3: field = &message.mMethod; break;
            default: field = &mReceivingLength; break;
            }
            *field = high ? static_cast<UWORD>(byte << 8) : static_cast<UWORD>(*field | byte);
            ++mFrameIndex;
            if (mFrameIndex == MESSAGE_HEADER_SIZE)
                message.SetLength(mReceivingLength);
            continue;
        }
        const ULONG end = MESSAGE_HEADER_SIZE + mReceivingLength;
        if (index < end)
        {
            // Data bytes go straight to their place in the message.
            const ULONG take = std::min(count - position, end - index);
            std::memcpy(message.mData + (index - MESSAGE_HEADER_SIZE), data + position, take);
            position += take;
            mFrameIndex += take;
            continue;
        }
        mReceivingMessageType = RECEIVING_NONE;
        mFrameIndex = 0;
        if (data[position] != MESSAGE_FRAME_END)
        {
            LogError(JX_HERE, "ERROR - Invalid JXNetMessage Data Packet! - No message delimiter mConnectionId = %d",
                     mConnectionId);
            // The offending byte is scanned again: it may open the next frame.
            return position;
        }
        ++mReceivedMessages;
        MessageFrameReceived(message);
        return position + 1;
    }
    return position;
}

ULONG cConnectionBase::StoringUtilMessage(const UBYTE* data, ULONG count, ULONG position)
{
    while (position < count)
    {
        const ULONG index = mFrameIndex;
        if (index < UTIL_HEADER_SIZE)
        {
            const UBYTE byte = data[position++];
            mUtilLength = index == 0 ? static_cast<UWORD>(byte << 8) : static_cast<UWORD>(mUtilLength | byte);
            ++mFrameIndex;
            if (mFrameIndex == UTIL_HEADER_SIZE && (!mUtilBuffer || mUtilCapacity < mUtilLength))
            {
                // The buffer only grows, to exactly the size announced.
                mUtilBuffer.reset(new UBYTE[mUtilLength]);
                mUtilCapacity = mUtilLength;
            }
            continue;
        }
        const ULONG end = UTIL_HEADER_SIZE + mUtilLength;
        if (index < end)
        {
            const ULONG take = std::min(count - position, end - index);
            std::memcpy(mUtilBuffer.get() + (index - UTIL_HEADER_SIZE), data + position, take);
            position += take;
            mFrameIndex += take;
            continue;
        }
        mReceivingMessageType = RECEIVING_NONE;
        mFrameIndex = 0;
        if (data[position] != UTIL_FRAME_END)
        {
            LogError(JX_HERE, "ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = %d",
                     mConnectionId);
            return position;
        }
        UtilFrameReceived(mUtilBuffer.get(), mUtilLength);
        return position + 1;
    }
    return position;
}
