#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ChannelStripKey.h"

class cJXNetMessage;
class QIODevice;

enum eMainMixMode : UBYTE
{
    MAIN_MIX_MODE_NONE = 0,
    MAIN_MIX_MODE_LR = 1,
    MAIN_MIX_MODE_LR_MSUM = 2,
    MAIN_MIX_MODE_LR_M = 3,
    MAIN_MIX_MODE_LCR = 4,
    MAIN_MIX_MODE_SURROUND_5_1 = 5,
};

// How the 64 mix channels (busses) are shared out among groups, FX sends, auxes, mains,
// PAFL busses and matrices. A plain 11-byte value: no locks, no allocation.
struct sMixerConfigurationSettings
{
    static constexpr UBYTE MAXIMUM_MIX_CHANNELS = 64;
    static constexpr UBYTE MAXIMUM_FX_SENDS = 16;
    // The mixers keep their listen state for this many buses.
    static constexpr UBYTE MAXIMUM_PAFL_BUSES = 10;
    static constexpr UBYTE STREAM_VERSION = 1;
    static constexpr UBYTE STREAM_SENTINEL = 23;

    UBYTE mMonoGroups = 0;
    UBYTE mStereoGroups = 0;
    UBYTE mMonoFXSends = 0;
    UBYTE mStereoFXSends = 0;
    UBYTE mMonoAuxes = 0;
    UBYTE mStereoAuxes = 0;
    UBYTE mMainMixMode = MAIN_MIX_MODE_NONE;
    UBYTE mMainLRStereo = 0;
    UBYTE mStereoMatrices = 0;
    UBYTE mMonoMatrices = 0;
    UBYTE mPAFLs = 0;

    static const char* GetMainMixModeName(eMainMixMode mode);
    static UBYTE GetNumberOfMainMixChannels(eMainMixMode mode);
    UBYTE GetNumberOfMainMixChannels() const;
    UBYTE GetNumberOfActiveMainMixChannels() const;
    bool DoesMainMixChannelExist(UBYTE mainNumber) const;

    eChannelStripType GetChannelStripTypeFromMixNumber(UBYTE mix) const;
    UBYTE GetChannelNumberFromMixNumber(UBYTE mix) const;
    sChannelStripKey GetChannelStripKeyFromMixNumber(UBYTE mix) const;

    UBYTE GetFXNumberFromChannelStripKey(const sChannelStripKey& key) const;
    sChannelStripKey GetFXChannelStripKey(UBYTE fx) const;

    const char* GetChannelStripTypeNameFromMixNumber(UBYTE mix) const;
    const char* GetSideNameFromMixNumber(UBYTE mix) const;
    bool IsMixNumberStereo(UBYTE mix) const;
    bool IsMixNumberLeftSide(UBYTE mix) const;

    UBYTE GetNumberOfMixChannel(eChannelStripType type, UBYTE number) const;
    UBYTE GetNumberOfMixChannel(const sChannelStripKey& key) const;
    UBYTE GetNumberOfChannels(eChannelStripType type) const;
    UBYTE GetTotalNumberOfMixChannels() const;
    bool IsValid() const;

    bool DoesMixChannelExist(eChannelStripType type, UBYTE number) const;
    bool DoesMixChannelExist(const sChannelStripKey& key) const;
    UBYTE GetBusNumberForMix(eChannelStripType type, UBYTE number) const;
    UBYTE GetBusNumberForMix(const sChannelStripKey& key) const;

    bool operator==(const sMixerConfigurationSettings& other) const;
    bool operator!=(const sMixerConfigurationSettings& other) const { return !(*this == other); }

    static UWORD GetPackedLength() { return 11; }
    UWORD PackJXNetMessage(cJXNetMessage& message, UWORD offset) const;
    UWORD UnpackJXNetMessage(const cJXNetMessage& message, UWORD offset);

private:
    struct sMixPosition
    {
        eChannelStripType mType;
        UBYTE mNumber;
    };
    sMixPosition Locate(UBYTE mix) const;
    UBYTE GetFirstMainMixNumber() const;
    UBYTE GetFirstMixNumber(eChannelStripType type) const;
    UBYTE GetMainIndex(UBYTE mix) const { return static_cast<UBYTE>(mix - GetFirstMainMixNumber()); }
};

QIODevice& operator<<(QIODevice& device, const sMixerConfigurationSettings& settings);
QIODevice& operator>>(QIODevice& device, sMixerConfigurationSettings& settings);
