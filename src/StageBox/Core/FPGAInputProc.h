#pragma once

#include "StageBox/Core/ChannelSourcePoints.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <vector>

// Compressor coefficient addresses of one channel, in the order the compressor driver
// writes them; entry 24 is a constant, not an address.
struct sFPGACompressorMap
{
    static constexpr int ENTRIES = 26;
    UWORD mEntries[ENTRIES];
};

struct sFPGAGateMap
{
    static constexpr int ENTRIES = 8;
    UWORD mEntries[ENTRIES];
};

struct sFPGAPreampModelMap
{
    static constexpr int ENTRIES = 16;
    UWORD mEntries[ENTRIES];
};

// Codes of the input channels' high-pass, low-pass and processing-order blocks.
struct sFPGAInputProcessingBlocks
{
    UWORD mCodes[7];
};

// The FPGA's input processor: 128 input channels of 128 words each.
class cFPGAInputProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE CHANNELS = 128;
    static constexpr UWORD CHANNEL_WORDS = 128;

    // Tap offsets inside a channel.
    enum : UWORD
    {
        TAP_AUTOMIX = 0,
        TAP_STEREO_IMAGE_1 = 1,
        TAP_STEREO_IMAGE_2 = 2,
        TAP_DIGITAL_ATTENUATOR = 3,
        TAP_HIGH_PASS = 0x14,
        TAP_LOW_PASS = 0x1E,
        TAP_GATE_SIDE_CHAIN = 0x23,
        TAP_COMPRESSOR = 0x37,
        TAP_PARAMETRIC_EQ = 0x5A,
        TAP_DIRECT_OUTPUT = 0x72,
        TAP_INSERT_1 = 0x70,
        TAP_INSERT_1_SEND = 0x35,
        TAP_INSERT_1_RETURN = 0x36,
        TAP_INSERT_2 = 0x71,
        TAP_INSERT_2_SEND = 0x6E,
        TAP_INSERT_2_RETURN = 0x6F,
    };

    explicit cFPGAInputProc(cUSBDriverFDSP* driver);
    ~cFPGAInputProc() override;

    void WriteChannelCoeff(UWORD address, ULONG value) override;
    void SetChannelFlag(UBYTE channel, UBYTE bit, bool on) override;
    void WriteLogTable() override;

    // Null for a channel out of range.
    const sFPGACompressorMap* GetCompressorMap(UBYTE channel) const;
    const sFPGAGateMap* GetGateMap(UBYTE channel) const;
    const sFPGAPreampModelMap* GetPreampModelMap(UBYTE channel) const;
    const sFPGAInputProcessingBlocks* GetProcessingBlocks() const { return &mProcessingBlocks; }

    void SetMixSendSourcePoint(UBYTE send, eInputChannelSourcePoint point);
    void SetDirectOutSourcePoint(eInputChannelSourcePoint point);

    void ServiceManager();

    static ULONG GetTapAddress(UWORD channel, UWORD offset);
    static UWORD GetListenBusFirstRegister(UBYTE bus) { return static_cast<UWORD>(bus + 36); }
    static UWORD GetListenBusSecondRegister(UBYTE bus) { return static_cast<UWORD>(bus + 40); }

private:
    std::vector<sFPGACompressorMap> mCompressorMaps;
    std::vector<sFPGAGateMap> mGateMaps;
    std::vector<sFPGAPreampModelMap> mPreampModelMaps;
    sFPGAInputProcessingBlocks mProcessingBlocks;
};
