#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/USBDriverFDSP.h"

// Base of the FPGA's audio processors: every coefficient write becomes one entry in the
// processor's command buffer of the FPGA driver.
class cFPGAAudioProc
{
public:
    static constexpr UWORD GLOBAL_REGISTER_BASE = 0xE000;
    static constexpr UWORD CHANNEL_FLAGS_BASE = 0xE080;
    static constexpr UWORD LOG_TABLE_REGISTER = 0x100;
    static constexpr UBYTE LOG_TABLE_ENTRIES = 32;
    static constexpr UBYTE MIX_SENDS = 4;
    // Words of each audio processor's program image.
    static constexpr UWORD PROGRAM_WORDS = 512;
    // The processors' filters run at this rate, and their coefficients are Q28: 1.0 is
    // FULL_SCALE.
    static constexpr double SAMPLE_RATE = 96000.0;
    static constexpr double SAMPLE_PERIOD = 1.0 / SAMPLE_RATE;
    static constexpr ULONG FULL_SCALE = 0x10000000;

    cFPGAAudioProc(cUSBDriverFDSP* driver, eFPGAProcessors processor);
    virtual ~cFPGAAudioProc();
    cFPGAAudioProc(const cFPGAAudioProc&) = delete;
    cFPGAAudioProc& operator=(const cFPGAAudioProc&) = delete;

    virtual void WriteChannelCoeff(UWORD address, ULONG value) = 0;
    virtual void SetChannelFlag(UBYTE channel, UBYTE bit, bool on) = 0;
    virtual void WriteLogTable() = 0;

    // Coefficients are Q28; the lowest four bits belong to the FPGA.
    void WriteCoeff(UWORD address, ULONG value);
    // Global register r, written as it is.
    void WriteOffsetCoeff(UWORD registerNumber, ULONG value);
    // A five-word filter block; bit 0 of the first word marks the block's start.
    void WriteBiquadCoeffs(UWORD address, ULONG b0, ULONG b1, ULONG b2, ULONG a1, ULONG a2);
    void WriteChannelFlags(UBYTE channel, ULONG mask);

    eFPGAProcessors GetProcessor() const { return mProcessor; }
    cUSBDriverFDSP* GetDriver() const { return mDriver; }
    ULONG GetChannelFlags(UBYTE channel) const;

protected:
    // The microcode and a program image of PROGRAM_WORDS words; no vendor image ships, so
    // the image is empty.
    void LoadProgram();
    void WriteLogTableEntries();
    void UpdateChannelFlag(UBYTE channel, UBYTE bit, bool on);
    void CreateFlagMasks(UBYTE channels);
    bool CheckChannel(UBYTE channel, UBYTE channels, const char* what) const;

    cUSBDriverFDSP* mDriver;
    eFPGAProcessors mProcessor;

private:
    ULONG* mFlagMasks = nullptr;
    UBYTE mFlagChannels = 0;
};
