#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SoftControls/SCJXShortFXListener.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
void CopyName(char* target, const char* source)
{
    std::snprintf(target, cSoftControlAssignmentHelpers::NAME_LENGTH, "%s", source != nullptr ? source : "");
}
} // namespace

cSoftControlAssignmentHelpers::cSoftControlAssignmentHelpers(const char* name, const char* namePrefix,
                                                             const char* meteringRepeaterName,
                                                             const char* midiManagerName, const char* sceneManagerName,
                                                             const sMixerConfigurationSettings& mixerConfiguration,
                                                             const sInputConfigurationSettings& inputConfiguration)
    : cNetObject(name, NUMBER_OF_PARAMETERS), mMixerConfiguration(mixerConfiguration),
      mInputConfiguration(inputConfiguration)
{
    CopyName(mNamePrefix, namePrefix);
    CopyName(mMeteringRepeaterName, meteringRepeaterName);
    CopyName(mMIDIManagerName, midiManagerName);
    CopyName(mSceneManagerName, sceneManagerName);
    std::fill(std::begin(mIsShortFXReturn), std::end(mIsShortFXReturn), true);
    std::fill(std::begin(mIsShortFXSend), std::end(mIsShortFXSend), true);
    UpdateMainMixKey();

    // The channel mapper publishes which FX returns and sends are in use.
    if (GetSystemBuilder() != nullptr)
    {
        char mapper[NAME_LENGTH];
        Prefixed(mapper, "Channel Mapper");
        for (UWORD i = 0; i < NUMBER_OF_FX; ++i)
        {
            QueueParameterLink(mapper, static_cast<UWORD>(MAPPER_SHORT_FX_RETURN_PARAMETER + i), name,
                               static_cast<UWORD>(SHORT_FX_RETURN_METHOD + i), false, false, true);
            QueueParameterLink(mapper, static_cast<UWORD>(MAPPER_SHORT_FX_SEND_PARAMETER + i), name,
                               static_cast<UWORD>(SHORT_FX_SEND_METHOD + i), false, false, true);
        }
    }
}

cSoftControlAssignmentHelpers::~cSoftControlAssignmentHelpers()
{
    UnregisterNetworkObject();
}

void cSoftControlAssignmentHelpers::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= SHORT_FX_RETURN_METHOD && method < SHORT_FX_SEND_METHOD + NUMBER_OF_FX)
    {
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Short FX message %d too short: %d bytes", method, message.mLength);
            return;
        }
        const bool value = UBYTEToBool(message.GetUBYTE(0));
        if (method < SHORT_FX_SEND_METHOD)
            SetFlag(mIsShortFXReturn, method - SHORT_FX_RETURN_METHOD, value, false);
        else
            SetFlag(mIsShortFXSend, method - SHORT_FX_SEND_METHOD, value, true);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSoftControlAssignmentHelpers::SetFlag(bool* flags, int index, bool value, bool send)
{
    if (flags[index] == value)
        return;
    flags[index] = value;
    // A copy, so that a listener may remove itself while being told.
    const std::vector<cSCJXShortFXListener*> listeners = mShortFXListeners;
    for (cSCJXShortFXListener* listener : listeners)
    {
        if (send)
            listener->ShortFXSendChanged();
        else
            listener->ShortFXReturnChanged();
    }
}

void cSoftControlAssignmentHelpers::SetMixerConfiguration(const sMixerConfigurationSettings& settings)
{
    mMixerConfiguration = settings;
    UpdateMainMixKey();
}

void cSoftControlAssignmentHelpers::UpdateMainMixKey()
{
    mMainMixKey = mMixerConfiguration.GetNumberOfMainMixChannels() > 0 ? sChannelStripKey(CHANNEL_STRIP_MAIN, 0)
                                                                       : sChannelStripKey(CHANNEL_STRIP_NONE, 0);
}

void cSoftControlAssignmentHelpers::AddShortFXListener(cSCJXShortFXListener* listener)
{
    if (std::find(mShortFXListeners.begin(), mShortFXListeners.end(), listener) == mShortFXListeners.end())
        mShortFXListeners.push_back(listener);
}

void cSoftControlAssignmentHelpers::RemoveShortFXListener(cSCJXShortFXListener* listener)
{
    auto it = std::find(mShortFXListeners.begin(), mShortFXListeners.end(), listener);
    if (it != mShortFXListeners.end())
        mShortFXListeners.erase(it);
}

bool cSoftControlAssignmentHelpers::IsMixType(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MAIN:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX:
        return true;
    default:
        return false;
    }
}

bool cSoftControlAssignmentHelpers::IsOddOfStereoPair(const sChannelStripKey& key) const
{
    const int number = key.mChannelStripTypeNumber;
    return key.mChannelStripType == CHANNEL_STRIP_INPUT && (number & 1) != 0
        && number / 2 < sInputConfigurationSettings::NUMBER_OF_PAIRS && mInputConfiguration.mStereo[number / 2] != 0;
}

bool cSoftControlAssignmentHelpers::IsChannelValid(const sChannelStripKey& key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case CHANNEL_STRIP_INPUT:
        return number < 128 && !IsOddOfStereoPair(key);
    case CHANNEL_STRIP_MAIN:
        return mMixerConfiguration.DoesMainMixChannelExist(number);
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX:
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_STEREO_FX_SEND:
        return mMixerConfiguration.DoesMixChannelExist(key);
    case CHANNEL_STRIP_FX_RETURN:
    case CHANNEL_STRIP_DCA:
        return number < 32;
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR:
        return number < 2;
    default:
        return false;
    }
}

bool cSoftControlAssignmentHelpers::IsChannelAvailable(const sChannelStripKey& key) const
{
    if (!IsChannelValid(key))
        return false;
    const int number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case CHANNEL_STRIP_MONO_FX_SEND:
        return IsShortFXSend(static_cast<UBYTE>(number));
    case CHANNEL_STRIP_STEREO_FX_SEND:
        return IsShortFXSend(static_cast<UBYTE>(number + mMixerConfiguration.mMonoFXSends));
    case CHANNEL_STRIP_FX_RETURN:
        return IsShortFXReturn(static_cast<UBYTE>(number));
    default:
        return true;
    }
}

sChannelStripKey cSoftControlAssignmentHelpers::GetPrimaryChannel(const sChannelStripKey& key) const
{
    if (IsOddOfStereoPair(key))
        return sChannelStripKey(CHANNEL_STRIP_INPUT, static_cast<UBYTE>(key.mChannelStripTypeNumber - 1));
    return key;
}

bool cSoftControlAssignmentHelpers::IsSameChannel(const sChannelStripKey& a, const sChannelStripKey& b) const
{
    if (a.mChannelStripType == CHANNEL_STRIP_MAIN && b.mChannelStripType == CHANNEL_STRIP_MAIN)
    {
        if (mMixerConfiguration.mMainMixMode != 3)
            return true;
        if (b.mChannelStripTypeNumber == 2)
            return a.mChannelStripTypeNumber == 2;
        return a.mChannelStripTypeNumber == 0 || a.mChannelStripTypeNumber == 1;
    }
    return a == b;
}

void cSoftControlAssignmentHelpers::Prefixed(char* name, const char* object) const
{
    std::snprintf(name, NAME_LENGTH, "%s%s", mNamePrefix, object);
}

void cSoftControlAssignmentHelpers::GetNetObjectName(char* name, const sChannelStripKey& key, bool inputToMatrix) const
{
    name[0] = '\0';
    if (!IsChannelValid(key))
        return;
    const eChannelStripType type = key.mChannelStripType;
    if (type == CHANNEL_STRIP_INPUT)
        Prefixed(name, inputToMatrix ? "Input to Matrix Proxy" : "Input Mixer");
    else if (IsMixType(type))
        Prefixed(name, "Mix Mixer");
    else if (type == CHANNEL_STRIP_MONO_FX_SEND || type == CHANNEL_STRIP_STEREO_FX_SEND)
        Prefixed(name, "FX Send Mixer");
    else if (type == CHANNEL_STRIP_FX_RETURN)
        Prefixed(name, "FX Return Mixer");
    else if (type == CHANNEL_STRIP_DCA)
        Prefixed(name, "DCA Levels and Mutes");
    else if (type == CHANNEL_STRIP_MONO_MONITOR || type == CHANNEL_STRIP_STEREO_MONITOR)
        Prefixed(name, "Monitor Mixer");
}

void cSoftControlAssignmentHelpers::GetSendNetObjectName(char* name, const sChannelStripKey& source,
                                                         const sChannelStripKey& destination) const
{
    name[0] = '\0';
    if (!IsSendGainConfigurationValid(source, destination))
        return;
    const bool toMatrix = destination.mChannelStripType == CHANNEL_STRIP_MONO_MATRIX
                       || destination.mChannelStripType == CHANNEL_STRIP_STEREO_MATRIX;
    GetNetObjectName(name, source, source.mChannelStripType == CHANNEL_STRIP_INPUT && toMatrix);
}

void cSoftControlAssignmentHelpers::GetFXUnitNetObjectName(char* name, UBYTE unit) const
{
    if (unit >= NUMBER_OF_FX)
    {
        LogError(JX_HERE, "FXUnit %d is not valid", unit);
        return;
    }
    char object[16];
    std::snprintf(object, sizeof object, "FX Manager %02d", unit + 1);
    Prefixed(name, object);
}

void cSoftControlAssignmentHelpers::GetZeroDBMicPreNetObjectName(char* name) const
{
    Prefixed(name, "Zero dB Mic-Pre");
}

bool cSoftControlAssignmentHelpers::HasTalkback(const sChannelStripKey& key) const
{
    const eChannelStripType type = key.mChannelStripType;
    return IsChannelValid(key)
        && (IsMixType(type) || type == CHANNEL_STRIP_MONO_MONITOR || type == CHANNEL_STRIP_STEREO_MONITOR);
}

void cSoftControlAssignmentHelpers::GetTalkbackNetObjectName(char* name, const sChannelStripKey& key) const
{
    name[0] = '\0';
    if (HasTalkback(key))
        Prefixed(name, "Channel Mapper");
}

UWORD cSoftControlAssignmentHelpers::GetChannelParameterOffset(const sChannelStripKey& key) const
{
    const UWORD number = key.mChannelStripTypeNumber;
    const eChannelStripType type = key.mChannelStripType;
    if (IsMixType(type))
    {
        if (!mMixerConfiguration.DoesMixChannelExist(key))
        {
            LogError(JX_HERE, "Channel is not in current mixer config");
            return 0;
        }
        return mMixerConfiguration.GetNumberOfMixChannel(key);
    }
    switch (type)
    {
    case CHANNEL_STRIP_INPUT:
        return IsOddOfStereoPair(key) ? static_cast<UWORD>(number - 1) : number;
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_DCA:
        return number;
    case CHANNEL_STRIP_STEREO_FX_SEND:
        return static_cast<UWORD>(number + mMixerConfiguration.mMonoFXSends);
    case CHANNEL_STRIP_FX_RETURN:
        return static_cast<UWORD>(2 * number);
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR:
        return 0;
    default:
        LogError(JX_HERE, "Unsupported channel type");
        return 0;
    }
}

namespace
{
// Bases of one channel's own parameters, by the family of its type.
struct sChannelBases
{
    UWORD mMute;
    UWORD mPAFL;
    UWORD mGain;
    UWORD mPan;
};

bool BasesFor(eChannelStripType type, sChannelBases& bases)
{
    if (cSoftControlAssignmentHelpers::IsMixType(type))
        bases = {8256, 41600, 8192, 8448};
    else if (type == CHANNEL_STRIP_INPUT)
        bases = {12672, 13568, 12288, 12800};
    else if (type == CHANNEL_STRIP_MONO_FX_SEND || type == CHANNEL_STRIP_STEREO_FX_SEND)
        bases = {4112, 4128, 4096, 0};
    else if (type == CHANNEL_STRIP_FX_RETURN)
        bases = {6240, 6464, 6144, 6272};
    else if (type == CHANNEL_STRIP_DCA)
        bases = {4128, 4160, 4096, 0};
    else
        return false;
    return true;
}
} // namespace

UWORD cSoftControlAssignmentHelpers::GetMuteParameter(const sChannelStripKey& key) const
{
    if (!IsChannelValid(key))
        return 0;
    if (key.mChannelStripType == CHANNEL_STRIP_MONO_MONITOR)
        return 4097;
    if (key.mChannelStripType == CHANNEL_STRIP_STEREO_MONITOR)
        return 4099;
    sChannelBases bases{};
    if (!BasesFor(key.mChannelStripType, bases))
        return 0;
    if (IsMixType(key.mChannelStripType) && !mMixerConfiguration.DoesMixChannelExist(key))
    {
        LogError(JX_HERE, "Channel is not in current mixer config");
        return 0;
    }
    return static_cast<UWORD>(bases.mMute + GetChannelParameterOffset(key));
}

UWORD cSoftControlAssignmentHelpers::GetPAFLParameter(const sChannelStripKey& key, UBYTE paflNumber) const
{
    if (!IsChannelValid(key))
        return 0;
    if (key.mChannelStripType == CHANNEL_STRIP_MONO_MONITOR || key.mChannelStripType == CHANNEL_STRIP_STEREO_MONITOR)
    {
        LogError(JX_HERE, "Cannot PAFL a monitor channel");
        return 0;
    }
    sChannelBases bases{};
    if (!BasesFor(key.mChannelStripType, bases))
        return 0;
    return static_cast<UWORD>(bases.mPAFL + paflNumber + 10 * GetChannelParameterOffset(key));
}

UWORD cSoftControlAssignmentHelpers::GetGainParameter(const sChannelStripKey& key) const
{
    if (!IsChannelValid(key))
        return 0;
    if (key.mChannelStripType == CHANNEL_STRIP_MONO_MONITOR)
        return 4096;
    if (key.mChannelStripType == CHANNEL_STRIP_STEREO_MONITOR)
        return 4098;
    sChannelBases bases{};
    if (!BasesFor(key.mChannelStripType, bases))
        return 0;
    return static_cast<UWORD>(bases.mGain + GetChannelParameterOffset(key));
}

UWORD cSoftControlAssignmentHelpers::GetPanParameter(const sChannelStripKey& key) const
{
    sChannelBases bases{};
    if (!IsChannelValid(key) || !BasesFor(key.mChannelStripType, bases) || bases.mPan == 0)
        return 0;
    return static_cast<UWORD>(bases.mPan + GetChannelParameterOffset(key));
}

bool cSoftControlAssignmentHelpers::IsSendGainConfigurationValid(const sChannelStripKey& source,
                                                                 const sChannelStripKey& destination) const
{
    if (!IsChannelValid(source) || !IsChannelValid(destination))
        return false;
    const eChannelStripType from = source.mChannelStripType;
    switch (destination.mChannelStripType)
    {
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_STEREO_FX_SEND:
        if (from == CHANNEL_STRIP_INPUT || from == CHANNEL_STRIP_MONO_GROUP || from == CHANNEL_STRIP_STEREO_GROUP
            || from == CHANNEL_STRIP_FX_RETURN)
            return true;
        LogError(JX_HERE, "Cannot send channel type %d to Aux/FX Send channel", from);
        return false;
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX:
        if (from == CHANNEL_STRIP_INPUT || from == CHANNEL_STRIP_MONO_GROUP || from == CHANNEL_STRIP_STEREO_GROUP
            || from == CHANNEL_STRIP_MONO_AUX || from == CHANNEL_STRIP_STEREO_AUX || from == CHANNEL_STRIP_MAIN
            || from == CHANNEL_STRIP_FX_RETURN)
            return true;
        LogError(JX_HERE, "Cannot send channel type %d to Matrix channel", from);
        return false;
    default:
        LogError(JX_HERE, "Cannot send to channel type %d", destination.mChannelStripType);
        return false;
    }
}

namespace
{
// Send gain (first) and pan (second) parameters; both 0 when the send does not exist.
std::pair<UWORD, UWORD> SendParameters(const sMixerConfigurationSettings& mixer, const sChannelStripKey& source,
                                       const sChannelStripKey& destination)
{
    const int i = source.mChannelStripTypeNumber;
    const bool toMatrix = destination.mChannelStripType == CHANNEL_STRIP_MONO_MATRIX
                       || destination.mChannelStripType == CHANNEL_STRIP_STEREO_MATRIX;
    const int target = toMatrix ? mixer.GetNumberOfMixChannel(destination) : mixer.GetBusNumberForMix(destination);
    int gain = 0, pan = 0, step = 64, index = i;
    switch (source.mChannelStripType)
    {
    case CHANNEL_STRIP_INPUT:
        gain = toMatrix ? 20480 : 39424;
        pan = toMatrix ? 28672 : 47616;
        break;
    case CHANNEL_STRIP_FX_RETURN:
        gain = toMatrix ? 22432 : 12928;
        pan = toMatrix ? 24480 : 14976;
        step = 128;
        break;
    default:
        gain = toMatrix ? 33408 : 17024;
        pan = toMatrix ? 37504 : 21120;
        index = mixer.GetNumberOfMixChannel(source);
        break;
    }
    return {static_cast<UWORD>(gain + step * index + target), static_cast<UWORD>(pan + step * index + target)};
}
} // namespace

UWORD cSoftControlAssignmentHelpers::GetSendGainParameter(const sChannelStripKey& source,
                                                          const sChannelStripKey& destination) const
{
    if (!IsSendGainConfigurationValid(source, destination))
        return 0;
    return SendParameters(mMixerConfiguration, source, destination).first;
}

UWORD cSoftControlAssignmentHelpers::GetSendPanParameter(const sChannelStripKey& source,
                                                         const sChannelStripKey& destination) const
{
    if (!IsSendGainConfigurationValid(source, destination))
        return 0;
    return SendParameters(mMixerConfiguration, source, destination).second;
}

UWORD cSoftControlAssignmentHelpers::GetMeterParameter(const sChannelStripKey& key) const
{
    const int number = key.mChannelStripTypeNumber;
    const eChannelStripType type = key.mChannelStripType;
    if (IsMixType(type))
        return mMixerConfiguration.DoesMixChannelExist(key)
                 ? static_cast<UWORD>(5574 + mMixerConfiguration.GetNumberOfMixChannel(key))
                 : 0;
    switch (type)
    {
    case CHANNEL_STRIP_INPUT:
        return static_cast<UWORD>(4614 + number);
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_STEREO_FX_SEND:
    {
        const int n = type == CHANNEL_STRIP_MONO_FX_SEND ? number : number + mMixerConfiguration.mMonoFXSends;
        return static_cast<UWORD>(5928 + 16 * (n / 2) + 3 * (n % 2));
    }
    case CHANNEL_STRIP_FX_RETURN:
        return static_cast<UWORD>(5936 + 16 * (number / 2) + 2 * (number % 2));
    case CHANNEL_STRIP_MONO_MONITOR:
        return 5832;
    case CHANNEL_STRIP_STEREO_MONITOR:
        return 5830;
    default:
        return 0;
    }
}

UWORD cSoftControlAssignmentHelpers::GetTalkbackParameter(const sChannelStripKey& key) const
{
    return HasTalkback(key) ? static_cast<UWORD>(4258 + mMixerConfiguration.GetNumberOfMixChannel(key)) : 0;
}

UBYTE cSoftControlAssignmentHelpers::GetBusNumber(const sChannelStripKey& key) const
{
    const eChannelStripType type = key.mChannelStripType;
    if (type >= CHANNEL_STRIP_MONO_GROUP && type <= CHANNEL_STRIP_MAIN)
        return mMixerConfiguration.GetBusNumberForMix(key);
    if (type == CHANNEL_STRIP_MONO_MATRIX || type == CHANNEL_STRIP_STEREO_MATRIX)
        return mMixerConfiguration.GetNumberOfMixChannel(key);
    if (type == CHANNEL_STRIP_FX_RETURN)
        return static_cast<UBYTE>(2 * key.mChannelStripTypeNumber);
    return key.mChannelStripTypeNumber;
}

UBYTE cSoftControlAssignmentHelpers::GetMixNumber(const sChannelStripKey& key) const
{
    if (IsMixType(key.mChannelStripType))
        return mMixerConfiguration.GetNumberOfMixChannel(key);
    if (key.mChannelStripType == CHANNEL_STRIP_FX_RETURN)
        return static_cast<UBYTE>(2 * key.mChannelStripTypeNumber);
    return key.mChannelStripTypeNumber;
}
