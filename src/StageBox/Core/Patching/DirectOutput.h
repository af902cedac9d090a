#pragma once

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cDirectOutputDriver;
class cNonVolatileStorageManager;

// One input channel's direct output: a copy of the channel signal at a chosen tap point,
// with a level of its own that can follow the channel's fader and mute. Nothing reaches the
// hardware until the global follow-mute setting has arrived, so a start never blurts.
class cDirectOutput : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0xD99D;
    static constexpr UWORD END_GUARD = 0xBA45;
    static constexpr GAIN OFF = -32767;
    static constexpr SLONG DEFAULT_SOURCE_POINT = 2;
    // Inverse tracking keeps the level within -100 dB..+10 dB.
    static constexpr SLONG TRACKING_MINIMUM = -25600;
    static constexpr SLONG TRACKING_MAXIMUM = 2560;
    // The input mixer's fader and mute parameters of channel c.
    static constexpr UWORD INPUT_MIXER_FADER = 0x3000;
    static constexpr UWORD INPUT_MIXER_MUTE = 0x3180;
    enum : UWORD
    {
        P_SOURCE_POINT = PARAMETER_BASE,
        P_LEVEL = PARAMETER_BASE + 1,
        P_FOLLOW_FADER = PARAMETER_BASE + 2,
        P_FOLLOW_MUTE = PARAMETER_BASE + 3,
        P_INVERSE_TRACKING = PARAMETER_BASE + 4,
    };
    enum : UWORD
    {
        C_FADER_LEVEL = 256,
        C_MUTE = 257,
        C_TRACKED_LEVEL = 258,
    };

    cDirectOutput(cDirectOutputDriver* driver, const char* name, UBYTE channel, cNonVolatileStorageManager* storage);
    ~cDirectOutput() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void ResetToDefaults();
    // The channel's pair changed between mono and stereo: follow the fader and mute of the
    // pair's first channel, or of this one again.
    void StereoConfigurationChanged();

    SLONG GetSourcePoint() const { return mSourcePoint; }
    GAIN GetLevel() const { return *mLevel; }
    bool IsFollowingFader() const { return mFollowFader; }
    bool IsFollowingMute() const { return mFollowMute; }
    bool IsInverseTracking() const { return mInverseTracking; }
    bool IsArmed() const { return mArmed; }
    bool IsStereoPair() const { return mStereoPair; }
    // The gain the hardware should have now, or OFF.
    GAIN OutputGain() const;

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override;
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    bool ReadStereoPair() const;
    UBYTE FollowedChannel() const;
    void QueueMixerLinks(bool remove);
    void SetLevel(GAIN level, bool markChanged);
    void Apply();

    cDirectOutputDriver* mDriver;
    UBYTE mChannel;
    bool mStereoPair = false;
    cNonVolatileBlock mBlock;
    GAIN* mLevel;
    SLONG mSourcePoint = DEFAULT_SOURCE_POINT;
    bool mFollowFader = true;
    bool mFollowMute = true;
    bool mInverseTracking = false;
    GAIN mFaderLevel = OFF;
    bool mMuted = true;
    bool mArmed = false;
    GAIN mTrackedLevel = 0;
    bool mFirstTrackedValue = true;
};
