#include "Platform/RecordingUSBDevice.h"

#include <utility>

cRecordingUSBDevice::cRecordingUSBDevice()
{
    for (int& pin : mInputPins)
        pin = 0;
}

bool cRecordingUSBDevice::IsOpen() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOpen;
}

long cRecordingUSBDevice::Write(const UBYTE* data, size_t length)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mOpen)
    {
        mError = "Device not open";
        return -1;
    }
    size_t taken = length;
    if (mShortWrites)
    {
        taken = length > 0 ? length - 1 : 0;
        mError = "Short write";
    }
    mFrames.emplace_back(data, data + taken);
    // A port-pin read is answered with that pin's input state.
    if (taken >= 4 && data[2] == COMMAND_GET_PORT_PIN)
        mReplies.push_back(static_cast<UBYTE>(mInputPins[data[3]]));
    return static_cast<long>(taken);
}

long cRecordingUSBDevice::Read(UBYTE* data, size_t length)
{
    std::lock_guard<std::mutex> lock(mMutex);
    ++mReadCount;
    if (!mOpen || mShortReads)
    {
        mError = "Short read";
        return 0;
    }
    if (!mScriptedReads.empty())
    {
        const tFrame block = std::move(mScriptedReads.front());
        mScriptedReads.pop_front();
        const size_t taken = block.size() < length ? block.size() : length;
        for (size_t i = 0; i < length; ++i)
            data[i] = i < taken ? block[i] : 0;
        if (taken < length)
            mError = "Short read";
        return static_cast<long>(taken);
    }
    for (size_t i = 0; i < length; ++i)
    {
        if (mReplies.empty())
            data[i] = 0;
        else
        {
            data[i] = mReplies.front();
            mReplies.pop_front();
        }
    }
    return static_cast<long>(length);
}

bool cRecordingUSBDevice::Flush()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFlushFails)
        mError = "Flush refused";
    return !mFlushFails;
}

const char* cRecordingUSBDevice::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mError.c_str();
}

void cRecordingUSBDevice::SetOpen(bool open)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOpen = open;
}

void cRecordingUSBDevice::SetShortWrites(bool shortWrites)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mShortWrites = shortWrites;
}

void cRecordingUSBDevice::SetFlushFails(bool fails)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFlushFails = fails;
}

void cRecordingUSBDevice::SetShortReads(bool shortReads)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mShortReads = shortReads;
}

void cRecordingUSBDevice::QueueReply(const tFrame& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies.insert(mReplies.end(), bytes.begin(), bytes.end());
}

void cRecordingUSBDevice::ScriptRead(const tFrame& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mScriptedReads.push_back(block);
}

size_t cRecordingUSBDevice::ScriptedReadsLeft() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mScriptedReads.size();
}

void cRecordingUSBDevice::SetInputPin(UBYTE pin, bool state)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInputPins[pin] = state ? 1 : 0;
}

std::vector<cRecordingUSBDevice::tFrame> cRecordingUSBDevice::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}

size_t cRecordingUSBDevice::FrameCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames.size();
}

size_t cRecordingUSBDevice::ReadCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReadCount;
}

void cRecordingUSBDevice::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.clear();
    mReplies.clear();
    mScriptedReads.clear();
    mReadCount = 0;
}

std::vector<cRecordingUSBDevice::tFrame> cRecordingUSBDevice::FramesWithCommand(UBYTE command) const
{
    std::vector<tFrame> result;
    for (const tFrame& frame : Frames())
        if (frame.size() > 2 && frame[2] == command)
            result.push_back(frame);
    return result;
}

std::vector<cRecordingUSBDevice::sBusTransfer> cRecordingUSBDevice::BusTransfers(int bus) const
{
    std::vector<sBusTransfer> result;
    for (const tFrame& frame : FramesWithCommand(COMMAND_BUS_TRANSFER))
    {
        if (frame.size() < 10)
            continue;
        if (bus >= 0 && frame[7] != bus)
            continue;
        result.push_back({frame[7], frame[8], tFrame(frame.begin() + 10, frame.end())});
    }
    return result;
}

std::vector<cRecordingUSBDevice::sFPGAWord> cRecordingUSBDevice::FPGAWrites(UBYTE busCode) const
{
    std::vector<sFPGAWord> result;
    for (const sBusTransfer& transfer : BusTransfers(0x5F))
    {
        const tFrame& p = transfer.mPayload;
        if (transfer.mDirection != 0x01 || p.size() < 4 || p[0] != busCode)
            continue;
        // A drained command buffer: records of bus code, word count (non-zero), address, words.
        if (p[1] != 0)
        {
            for (size_t at = 0; at + 4 <= p.size() && p[at + 1] != 0;)
            {
                const UWORD address = static_cast<UWORD>((p[at + 2] << 8) | p[at + 3]);
                const size_t count = p[at + 1];
                if (at + 4 + 6 * count > p.size())
                    break;
                for (size_t i = 0; i < count; ++i)
                {
                    uint64_t word = 0;
                    for (size_t b = 0; b < 6; ++b)
                        word = (word << 8) | p[at + 4 + 6 * i + b];
                    if (p[at] == busCode)
                        result.push_back({busCode, static_cast<UWORD>(address + i), word});
                }
                at += 4 + 6 * count;
            }
            continue;
        }
        const UWORD start = static_cast<UWORD>((p[2] << 8) | p[3]);
        for (size_t offset = 4, i = 0; offset + 6 <= p.size(); offset += 6, ++i)
        {
            uint64_t word = 0;
            for (size_t b = 0; b < 6; ++b)
                word = (word << 8) | p[offset + b];
            result.push_back({busCode, static_cast<UWORD>(start + i), word});
        }
    }
    return result;
}

bool cRecordingUSBDevice::FindFPGAWord(UBYTE busCode, UWORD address, uint64_t* word) const
{
    bool found = false;
    for (const sFPGAWord& w : FPGAWrites(busCode))
    {
        if (w.mAddress == address)
        {
            found = true;
            if (word != nullptr)
                *word = w.mWord;
        }
    }
    return found;
}

std::vector<cRecordingUSBDevice::sDSPCommand> cRecordingUSBDevice::DSPCommands(UBYTE bus) const
{
    auto little = [](const tFrame& p, size_t at) {
        return static_cast<ULONG>(p[at]) | (static_cast<ULONG>(p[at + 1]) << 8) | (static_cast<ULONG>(p[at + 2]) << 16)
             | (static_cast<ULONG>(p[at + 3]) << 24);
    };
    std::vector<sDSPCommand> result;
    for (const sBusTransfer& transfer : BusTransfers(bus))
    {
        const tFrame& p = transfer.mPayload;
        for (UBYTE ring = 0; ring < 2 && static_cast<size_t>(ring) * 8 + 8 <= p.size(); ++ring)
        {
            const ULONG command = little(p, ring * 8u);
            const ULONG value = little(p, ring * 8u + 4);
            if (command != 0 || value != 0)
                result.push_back({bus, ring, command, value});
        }
    }
    return result;
}

bool cRecordingUSBDevice::HasDSPCommand(UBYTE bus, ULONG command, ULONG value) const
{
    for (const sDSPCommand& c : DSPCommands(bus))
        if (c.mCommand == command && c.mValue == value)
            return true;
    return false;
}

int cRecordingUSBDevice::PortPinState(UBYTE pin) const
{
    int state = -1;
    for (const tFrame& frame : FramesWithCommand(COMMAND_SET_PORT_PIN))
        if (frame.size() >= 5 && frame[3] == pin)
            state = frame[4];
    return state;
}
