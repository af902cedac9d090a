#pragma once

#include "Platform/USBDevice.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// An open device that keeps every frame written to it, for tests of the hardware drivers.
// Reads are served from queued reply bytes (zeros when none are queued). Port-pin reads
// are answered from the pin states set with SetInputPin. Thread-safe.
class cRecordingUSBDevice : public cUSBDevice
{
public:
    typedef std::vector<UBYTE> tFrame;

    // A bus-transfer frame (command 2), split into its fields.
    struct sBusTransfer
    {
        UBYTE mBus;
        UBYTE mDirection;
        tFrame mPayload;
    };
    // One word of an FPGA write, with the address it lands on.
    struct sFPGAWord
    {
        UBYTE mBusCode;
        UWORD mAddress;
        uint64_t mWord;
    };
    // One non-empty DSP command slot of a DSP bus frame.
    struct sDSPCommand
    {
        UBYTE mBus;
        UBYTE mRing;
        ULONG mCommand;
        ULONG mValue;
    };

    static constexpr UBYTE COMMAND_BUS_TRANSFER = 2;
    static constexpr UBYTE COMMAND_SET_PORT_PIN = 0x0B;
    static constexpr UBYTE COMMAND_GET_PORT_PIN = 0x0C;

    cRecordingUSBDevice();

    bool IsOpen() const override;
    long Write(const UBYTE* data, size_t length) override;
    long Read(UBYTE* data, size_t length) override;
    bool Flush() override;
    const char* GetErrorText() const override;

    // Failure injection.
    void SetOpen(bool open);
    void SetShortWrites(bool shortWrites); // every write takes one byte less than asked
    void SetFlushFails(bool fails);
    void SetShortReads(bool shortReads);   // every read gives nothing

    // Replies.
    void QueueReply(const tFrame& bytes);
    // One whole read: the next Read takes this block (before any queued reply bytes); a
    // block shorter than the read asks for makes a short read.
    void ScriptRead(const tFrame& block);
    size_t ScriptedReadsLeft() const;
    void SetInputPin(UBYTE pin, bool state);

    // What was written, in order.
    std::vector<tFrame> Frames() const;
    size_t FrameCount() const;
    size_t ReadCount() const;
    void Clear();
    // Frames whose command byte (byte 2) is the given one.
    std::vector<tFrame> FramesWithCommand(UBYTE command) const;

    // Bus transfers, optionally only those to one bus address (-1: all).
    std::vector<sBusTransfer> BusTransfers(int bus = -1) const;
    // FPGA words written (bus 0x5F, direction write) to the processor with that bus code.
    // Also reads the frames of drained FPGA command buffers (records with a non-zero count).
    std::vector<sFPGAWord> FPGAWrites(UBYTE busCode) const;
    // The last word written to that address; false when none was.
    bool FindFPGAWord(UBYTE busCode, UWORD address, uint64_t* word) const;
    // DSP command slots sent on a DSP bus (0x61-0x65); all-zero slots (empty rings) are left out.
    std::vector<sDSPCommand> DSPCommands(UBYTE bus) const;
    bool HasDSPCommand(UBYTE bus, ULONG command, ULONG value) const;
    // The state last set on a port pin: 0 or 1, or -1 when it was never set.
    int PortPinState(UBYTE pin) const;

private:
    mutable std::mutex mMutex;
    bool mOpen = true;
    bool mShortWrites = false;
    bool mShortReads = false;
    bool mFlushFails = false;
    std::string mError;
    std::vector<tFrame> mFrames;
    std::deque<UBYTE> mReplies;
    std::deque<tFrame> mScriptedReads;
    int mInputPins[256];
    size_t mReadCount = 0;
};
