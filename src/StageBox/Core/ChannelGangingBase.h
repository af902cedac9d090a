#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"

class cInputMixer;
class cMixMixer;
struct sInputConfigurationSettings;

// One gang: members of one channel-strip type and the attributes they share.
struct sChannelGang
{
    static constexpr int NUMBER_OF_MEMBERS = 16;
    static constexpr int NUMBER_OF_FLAGS = 13;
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

    // The flags in their fixed order (memory, messages, status).
    bool* Flag(int index);
    bool Flag(int index) const { return *const_cast<sChannelGang*>(this)->Flag(index); }
    bool operator==(const sChannelGang& other) const;
    bool operator!=(const sChannelGang& other) const { return !(*this == other); }
};

// The 16 channel gangs as the net object "Channel Ganging". Processing blocks of the members
// are kept together by bidirectional parameter links to the first member's blocks; the mixer
// attributes are only flagged here and spread by the mixers, which ask this object.
class cChannelGangingBase : public cNetObject
{
public:
    static constexpr int NUMBER_OF_GANGS = 16;
    static constexpr UWORD NUMBER_OF_PARAMETERS = NUMBER_OF_GANGS;
    static constexpr UBYTE CHANNEL_GANGING_VERSION = 1;
    static constexpr UWORD GANG_MESSAGE_LENGTH = 30;
    static constexpr UWORD STATUS_LENGTH = 1 + NUMBER_OF_GANGS * GANG_MESSAGE_LENGTH;
    static constexpr UBYTE LINK = 0;
    static constexpr UBYTE UNLINK = 255;

    cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration,
                        const sInputConfigurationSettings* inputConfiguration);
    ~cChannelGangingBase() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool IsInputGanged(UBYTE input) const;
    UBYTE GetInputGangNumber(UBYTE input) const;
    bool IsMixGanged(UBYTE mix) const;
    UBYTE GetMixGangNumber(UBYTE mix) const;
    const sChannelGang* GetGang(UBYTE gang) const;

    // The mixers store themselves here when they are built.
    void SetInputMixer(cInputMixer* mixer) { mInputMixer = mixer; }
    void SetMixMixer(cMixMixer* mixer) { mMixMixer = mixer; }

    void SetGang(UBYTE gang, const sChannelGang& value);
    void SetGangFromMessage(const cJXNetMessage& message);
    void SetStatus(const cJXNetMessage& message);
    void LinkAllGangs();
    void SetLinksSuspended(bool suspended);
    bool AreLinksSuspended() const { return mLinksSuspended; }
    void SetGangSafe(bool safe) { mGangSafe = safe; }
    bool IsGangSafe() const { return mGangSafe; }
    void MixerConfigurationChanged();
    void InputConfigurationChanged();

    // One gang in its 30-byte wire form, and back (flags read as booleans).
    static void PackGang(const sChannelGang& gang, cJXNetMessage& message, UWORD offset);
    static sChannelGang UnpackGang(const cJXNetMessage& message, UWORD offset);

protected:
    // Called after gang g was stored, so that the owner of the storage can keep it.
    virtual void GangStored(UBYTE gang) { (void)gang; }

    sChannelGang mGangs[NUMBER_OF_GANGS];
    sMixerConfigurationSettings mMixerConfigurationCopy;

private:
    int FindInputGang(UBYTE input) const;
    int FindMixGang(UBYTE mix) const;
    // SetGang for a gang number already checked; true when stereo right members were dropped.
    bool ReplaceGang(UBYTE gang, const sChannelGang& value);
    void LinkGang(UBYTE gang, UBYTE remove);
    void LinkProcessing(UBYTE remove, UBYTE gang, UBYTE leader, UBYTE member);
    void LinkInputProcessing(UBYTE remove, const sChannelGang& gang, UBYTE leader, UBYTE member);
    void LinkMixProcessing(UBYTE remove, const sChannelGang& gang, UBYTE leader, UBYTE member);
    void CopyMixerAttributes(const sChannelGang& gang, UBYTE leader, UBYTE member);
    void QueueLinks(const char* source, const char* destination, const UWORD* parameters, const bool* sync,
                    int count, UBYTE remove);
    // Drops odd members whose input pair is stereo; only members with bit 7 clear when asked.
    bool RemoveStereoRightMembers(sChannelGang& gang, bool onlyPlainMembers) const;
    void StoreGang(UBYTE gang, const sChannelGang& value);
    void SendGang(UBYTE gang);
    void ReplyStatus(const cJXNetMessage& request);

    const sMixerConfigurationSettings* mMixerConfiguration;
    const sInputConfigurationSettings* mInputConfiguration;
    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    bool mGangSafe = false;
    bool mLinksSuspended = false;
    bool mTracking = false;
    bool mChanged = true;
    cJXNetMessage mGangMessage;
};
