#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"

// One gang: members of one channel-strip type and the attributes they share.
struct sChannelGang
{
    static constexpr int NUMBER_OF_MEMBERS = 16;
    static constexpr UBYTE EMPTY_MEMBER = 255;

    eChannelStripType mChannelStripType = CHANNEL_STRIP_NONE;
    UBYTE mMembers[NUMBER_OF_MEMBERS] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    bool mTrim = false;
    bool mPolarity = false;
    bool mFilter = false;
    bool mGate = false;
    bool mPEQ = false;
    bool mCompressor = false;
    bool mGEQ = false;
    bool mSpare = false;
    bool mDelay = false;
    bool mFader = true;
    bool mMute = true;
    bool mPans = false;
    bool mRouting = false;
};

// What the mixers ask of the gangs. Least form: holds the 16 gangs and answers
// the queries; the net object, storage and links grow on it.
class cChannelGangingBase
{
public:
    static constexpr int NUMBER_OF_GANGS = 16;

    explicit cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration);
    virtual ~cChannelGangingBase();
    cChannelGangingBase(const cChannelGangingBase&) = delete;
    cChannelGangingBase& operator=(const cChannelGangingBase&) = delete;

    bool IsInputGanged(UBYTE input) const;
    UBYTE GetInputGangNumber(UBYTE input) const;
    bool IsMixGanged(UBYTE mix) const;
    UBYTE GetMixGangNumber(UBYTE mix) const;
    const sChannelGang* GetGang(UBYTE gang) const;

    void SetGang(UBYTE gang, const sChannelGang& value);
    void SetLinksSuspended(bool suspended) { mLinksSuspended = suspended; }
    bool AreLinksSuspended() const { return mLinksSuspended; }

protected:
    sChannelGang mGangs[NUMBER_OF_GANGS];
    sMixerConfigurationSettings mMixerConfigurationCopy;
    bool mLinksSuspended = false;

private:
    int FindInputGang(UBYTE input) const;
    int FindMixGang(UBYTE mix) const;
};
