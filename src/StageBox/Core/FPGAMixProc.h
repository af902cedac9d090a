#pragma once

#include "StageBox/Core/ChannelSourcePoints.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"

#include <vector>

struct sFPGAMixProcessingBlocks
{
    UWORD mCodes[2];
};

// The FPGA's mix processor: 64 mix channels of 256 words each.
class cFPGAMixProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE CHANNELS = 64;
    static constexpr UWORD CHANNEL_WORDS = 256;
    static constexpr UWORD MIXER_COEFF_OFFSET = 201;

    enum : UWORD
    {
        TAP_DIGITAL_ATTENUATOR = 0,
        TAP_PARAMETRIC_EQ = 3,
        TAP_GRAPHIC_EQ = 0x17,
        TAP_GRAPHIC_EQ_2 = 0xA3,
        TAP_GRAPHIC_EQ_3 = 0xA4,
        TAP_COMPRESSOR = 0xA5,
        TAP_INSERT_1 = 1,
        TAP_INSERT_2 = 2,
        TAP_INSERT_3 = 0xC8,
    };

    explicit cFPGAMixProc(cUSBDriverFDSP* driver);
    ~cFPGAMixProc() override;

    void WriteChannelCoeff(UWORD address, ULONG value) override;
    void SetChannelFlag(UBYTE channel, UBYTE bit, bool on) override;
    void WriteLogTable() override;

    const sFPGACompressorMap* GetCompressorMap(UBYTE channel) const;
    const sFPGAMixProcessingBlocks* GetProcessingBlocks() const { return &mProcessingBlocks; }

    void SetMixSendSourcePoint(UBYTE send, eMixChannelSourcePoint point);
    void WriteMixerCoeff(UBYTE channel, ULONG value);

    void ServiceManager();

    static ULONG GetTapAddress(UWORD channel, UWORD offset);
    static UWORD GetListenBusFirstRegister(UBYTE bus) { return static_cast<UWORD>(bus + 25); }
    static UWORD GetListenBusSecondRegister(UBYTE bus) { return static_cast<UWORD>(bus + 29); }

private:
    std::vector<sFPGACompressorMap> mCompressorMaps;
    sFPGAMixProcessingBlocks mProcessingBlocks;
};
