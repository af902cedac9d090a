#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/JXTypes.h"

#include <memory>
#include <vector>

// Frame markers. There is no escaping: boundaries follow from the length fields, and a
// start byte counts only between frames.
enum : UBYTE
{
    MESSAGE_FRAME_START = 0xF0,
    MESSAGE_FRAME_END = 0xF7,
    UTIL_FRAME_START = 0xE0,
    UTIL_FRAME_END = 0xE7,
};

// Bytes around the data of each kind of frame.
constexpr ULONG MESSAGE_FRAME_OVERHEAD = 12;
constexpr ULONG UTIL_FRAME_OVERHEAD = 4;

// One encoded frame; it owns its bytes.
struct sFrame
{
    std::unique_ptr<UBYTE[]> mBytes;
    ULONG mLength = 0;
};

// 0xF0, connection id, destination, source, method, length (all big-endian), data, 0xF7.
sFrame BuildMessageFrame(const cJXNetMessage& message);
// 0xE0, payload length (big-endian), payload, 0xE7.
sFrame BuildUtilFrame(const UBYTE* payload, UWORD length);
// The same frames appended to a byte buffer; each returns the frame's length.
ULONG AppendMessageFrame(std::vector<UBYTE>& out, const cJXNetMessage& message);
ULONG AppendUtilFrame(std::vector<UBYTE>& out, const UBYTE* payload, UWORD length);
// The util frame of the goodbye payload "BYE"; also written to probe a unit's TCP port.
std::vector<UBYTE> BuildByeFrame();

// The framing half of every connection: turns a byte stream of any chunking back into
// whole frames and hands each to the derived class, in stream order, on the feeding thread.
// Each connection is fed from one thread only, so nothing here is locked.
class cConnectionBase
{
public:
    enum eReceivingType : UBYTE { RECEIVING_NONE = 0, RECEIVING_MESSAGE = 1, RECEIVING_UTIL = 2 };

    cConnectionBase() = default;
    virtual ~cConnectionBase();
    cConnectionBase(const cConnectionBase&) = delete;
    cConnectionBase& operator=(const cConnectionBase&) = delete;

    virtual void QueueMessage(const cJXNetMessage& message) = 0;
    virtual void QueueUtilMessage(const UBYTE* payload, UWORD length) = 0;
    // The message is the connection's own reused object: keep a copy, not the reference.
    virtual void MessageFrameReceived(cJXNetMessage& message) = 0;
    virtual void UtilMessageReceived(UBYTE* payload, UWORD length) = 0;
    virtual void UtilFrameReceived(UBYTE* payload, UWORD length) = 0;

    // Feeds received bytes; every frame completed by them is delivered before this returns.
    void MessageReceived(const UBYTE* data, ULONG count);

    UWORD GetConnectionId() const { return mConnectionId; }
    UWORD GetSkippedBytes() const { return mSkippedBytes; }
    ULONG GetReceivedMessages() const { return mReceivedMessages; }
    ULONG GetSentFrames() const { return mSentFrames; }

protected:
    // Each returns the position of the first byte it did not consume.
    ULONG StoringJXNetMessage(const UBYTE* data, ULONG count, ULONG position);
    ULONG StoringUtilMessage(const UBYTE* data, ULONG count, ULONG position);

    UBYTE mReceivingMessageType = RECEIVING_NONE;
    // Position within the current frame after its start byte. 32 bits: the end byte of a
    // full-size message frame sits at 65545, beyond a 16-bit counter.
    ULONG mFrameIndex = 0;
    cJXNetMessage mReceivingMessage;
    UWORD mReceivingLength = 0;
    std::unique_ptr<UBYTE[]> mUtilBuffer;
    UWORD mUtilCapacity = 0;
    UWORD mUtilLength = 0;

    UWORD mConnectionId = 0xFFFF;
    UWORD mSkippedBytes = 0;
    ULONG mReceivedMessages = 0;
    ULONG mSentFrames = 0;
    bool mClosing = false;
    bool mDisconnected = false;
    bool mClosedWithoutGoodbye = false;
};
