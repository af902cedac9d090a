#pragma once

#include "KQXCommon/AudioChannelType.h"
#include "KQXCommon/ChannelStripKey.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cSideChainSelectDriver;

// Which strip the detector of a channel's gate or compressor listens to. The source is kept
// as a channel-strip key; a source that cannot be used (not in the mixer configuration, an
// FX send or return, the channel itself) makes the detector use its own channel.
class cSideChainSelect : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 275;
    static constexpr UWORD END_GUARD = 5168;
    static constexpr UBYTE INPUT_CHANNELS = 128;
    enum : UWORD
    {
        P_SOURCE = PARAMETER_BASE,
    };

    cSideChainSelect(const char* name, cSideChainSelectDriver* driver, cChannelMapper* channelMapper,
                     eAudioChannelType channelType, UBYTE channel, bool compressor,
                     cNonVolatileStorageManager* storage, bool forceDefaults);
    ~cSideChainSelect() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Works out the channel's own strip, stereo state and side from the rack's configuration.
    void IdentifySelf();
    // Decides between the source and the own channel, routes the source and sets the bits.
    void RouteSideChain();
    // The source becomes the channel itself, and the subscribers hear it.
    void ResetToSelf();

    sChannelStripKey GetSource() const;
    sChannelStripKey GetOwnKey() const { return sChannelStripKey(mOwnType, mOwnNumber); }
    bool IsOwnStereo() const { return mOwnStereo; }
    bool IsFirstOrMono() const { return mFirstOrMono; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { ResetToSelf(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    bool SetChannelMapperForSource();
    void InformSource();

    cSideChainSelectDriver* mDriver;
    cChannelMapper* mChannelMapper;
    eAudioChannelType mChannelType;
    UBYTE mChannel;
    bool mCompressor;
    eChannelStripType mOwnType = CHANNEL_STRIP_NONE;
    UBYTE mOwnNumber = 0;
    bool mOwnStereo = false;
    bool mFirstOrMono = true;
    cNonVolatileBlock mBlock;
    ULONG* mSourceType;
    UBYTE* mSourceNumber;
};
