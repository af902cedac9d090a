#include "StageBox/Core/Patching/DirectOutput.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "StageBox/Core/Patching/DirectOutputDriver.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <algorithm>
#include <cstdio>

namespace
{
GAIN Saturate(SLONG value, SLONG minimum, SLONG maximum)
{
    return static_cast<GAIN>(std::clamp(value, minimum, maximum));
}
} // namespace

cDirectOutput::cDirectOutput(cDirectOutputDriver* driver, const char* name, UBYTE channel,
                             cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mChannel(channel)
    , mBlock(storage, name)
{
    mLevel = mBlock.Take<GAIN>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        mSceneSafe = 0;
        *mLevel = 0;
        InformUWORD(P_LEVEL, SWORDToUWORD(*mLevel));
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    if (mDriver != nullptr)
        mDriver->SetSourcePoint(mSourcePoint);
    mStereoPair = ReadStereoPair();
    QueueMixerLinks(false);
    // Silent until the global follow-mute setting arms the channel.
    if (mDriver != nullptr)
        mDriver->SetGain(OFF);
    ClearStoreFlags();
    mChanged = 0;
}

cDirectOutput::~cDirectOutput()
{
    UnregisterNetworkObject();
}

bool cDirectOutput::ReadStereoPair() const
{
    if (gQuentaIdentification == nullptr)
        return false;
    const int pair = mChannel / 2;
    return pair < sInputConfigurationSettings::NUMBER_OF_PAIRS
        && gQuentaIdentification->GetInputConfiguration().mStereo[pair] != 0;
}

UBYTE cDirectOutput::FollowedChannel() const
{
    return mStereoPair ? static_cast<UBYTE>(mChannel & ~1u) : mChannel;
}

void cDirectOutput::QueueMixerLinks(bool remove)
{
    const UBYTE c = FollowedChannel();
    QueueParameterLink("Input Mixer", static_cast<UWORD>(INPUT_MIXER_FADER + c), mObjectName, C_FADER_LEVEL, false,
                       remove, true);
    QueueParameterLink("Input Mixer", static_cast<UWORD>(INPUT_MIXER_MUTE + c), mObjectName, C_MUTE, false, remove,
                       true);
}

void cDirectOutput::StereoConfigurationChanged()
{
    const bool stereo = ReadStereoPair();
    if (stereo == mStereoPair)
        return;
    QueueMixerLinks(true);
    mStereoPair = stereo;
    QueueMixerLinks(false);
}

GAIN cDirectOutput::OutputGain() const
{
    if (mFollowMute && mMuted)
        return OFF;
    if (!mFollowFader)
        return *mLevel;
    if (*mLevel <= OFF || mFaderLevel <= OFF)
        return OFF;
    // Summed wide: two loud gains must not wrap round to a quiet one.
    const SLONG sum = static_cast<SLONG>(*mLevel) + static_cast<SLONG>(mFaderLevel);
    if (sum < OFF)
        return OFF;
    return Saturate(sum, OFF, 32767);
}

void cDirectOutput::Apply()
{
    if (!mArmed || mDriver == nullptr)
        return;
    mDriver->SetGain(OutputGain());
}

void cDirectOutput::SetLevel(GAIN level, bool markChanged)
{
    *mLevel = level;
    if (markChanged)
        MarkChanged();
    Apply();
    InformUWORD(P_LEVEL, SWORDToUWORD(*mLevel));
}

void cDirectOutput::ResetToDefaults()
{
    mSceneSafe = 0;
    SetLevel(0, true);
}

void cDirectOutput::CopyDefaultToCurrent()
{
    SetLevel(0, true);
}

bool cDirectOutput::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    const bool word = method == P_LEVEL || method == C_FADER_LEVEL || method == C_TRACKED_LEVEL;
    switch (method)
    {
    case P_SOURCE_POINT:
    case P_LEVEL:
    case P_FOLLOW_FADER:
    case P_FOLLOW_MUTE:
    case P_INVERSE_TRACKING:
    case C_FADER_LEVEL:
    case C_MUTE:
    case C_TRACKED_LEVEL: break;
    default: return false;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, word ? 2 : 1))
        return true;
    switch (method)
    {
    case P_SOURCE_POINT:
        mSourcePoint = message.GetUBYTE(0);
        if (mDriver != nullptr)
            mDriver->SetSourcePoint(mSourcePoint);
        PassOn(message);
        break;
    case P_LEVEL:
        *mLevel = UWORDToSWORD(message.GetUWORD(0));
        MarkChanged();
        Apply();
        PassOn(message);
        break;
    case P_FOLLOW_FADER:
        mFollowFader = UBYTEToBool(message.GetUBYTE(0));
        Apply();
        break;
    case P_FOLLOW_MUTE:
        mArmed = true;
        mFollowMute = UBYTEToBool(message.GetUBYTE(0));
        Apply();
        break;
    case P_INVERSE_TRACKING: mInverseTracking = UBYTEToBool(message.GetUBYTE(0)); break;
    case C_FADER_LEVEL:
        mFaderLevel = UWORDToSWORD(message.GetUWORD(0));
        if (mFollowFader)
            Apply();
        break;
    case C_MUTE:
        mMuted = UBYTEToBool(message.GetUBYTE(0));
        if (mFollowMute)
            Apply();
        break;
    default:
    {
        const GAIN tracked = UWORDToSWORD(message.GetUWORD(0));
        if (mFirstTrackedValue)
            mFirstTrackedValue = false;
        else if (mInverseTracking)
        {
            // Wide arithmetic, then the limits: a big step must not wrap the level.
            const SLONG level = static_cast<SLONG>(*mLevel) + mTrackedLevel - tracked;
            SetLevel(Saturate(level, TRACKING_MINIMUM, TRACKING_MAXIMUM), false);
        }
        mTrackedLevel = tracked;
        break;
    }
    }
    return true;
}

void cDirectOutput::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Direct output version mismatch");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 3))
        return;
    const GAIN level = static_cast<GAIN>(message.GetUWORD(1));
    if (level != *mLevel)
        SetLevel(level, false);
    MarkChanged();
}

void cDirectOutput::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(3);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUWORD(static_cast<UWORD>(*mLevel), 1);
}

void cDirectOutput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_SOURCE_POINT:
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(mSourcePoint));
        break;
    case P_LEVEL: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mLevel)); break;
    case P_FOLLOW_FADER: SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mFollowFader)); break;
    case P_FOLLOW_MUTE: SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mFollowMute)); break;
    case P_INVERSE_TRACKING:
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mInverseTracking));
        break;
    default:
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
