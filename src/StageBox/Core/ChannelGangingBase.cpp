#include "StageBox/Core/ChannelGangingBase.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstdio>

namespace
{
// The parameters linked for each kind of processing object, in the order they are queued;
// a true in the sync row marks the links made without a value sync.
constexpr UWORD kTrim[] = {4096};
constexpr bool kTrimSync[] = {false};
constexpr UWORD kPolarity[] = {4097};
constexpr bool kPolaritySync[] = {false};
constexpr UWORD kHighPass[] = {4096};
constexpr bool kHighPassSync[] = {false};
constexpr UWORD kLowPassOrPEQ[] = {4096, 4097, 4098};
constexpr bool kLowPassOrPEQSync[] = {true, false, false};
constexpr UWORD kGateFilter[] = {4096, 4097, 4099, 4100, 4098};
constexpr bool kGateFilterSync[] = {true, false, false, false, false};
constexpr UWORD kGate[] = {4096, 4097, 4100, 4098, 4101, 4099, 4102};
constexpr bool kGateSync[] = {false, false, false, false, false, false, false};
constexpr UWORD kCompressor[] = {4104, 4096, 4097, 4098, 4099, 4100, 4101, 4102, 4103, 4124, 4125, 4126,
                                 4105, 4106, 4107, 4108, 4109, 4110, 4111, 4112, 4113, 4114, 4115, 4116,
                                 4117, 4118, 4119, 4120, 4121, 4122, 4123, 4129, 4128, 4130, 4131, 4127};
constexpr bool kCompressorSync[] = {false, false, false, false, false, false, false, false, false, false, false, false,
                                    false, false, false, false, false, false, false, false, false, false, false, false,
                                    false, false, false, false, false, false, false, true,  false, false, false, false};
constexpr UWORD kGraphicEQ[] = {4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 4109, 4110,
                                4111, 4112, 4113, 4114, 4115, 4116, 4117, 4118, 4119, 4120, 4121,
                                4122, 4123, 4124, 4125, 4126, 4127, 4096, 4098, 4097};
constexpr bool kGraphicEQSync[] = {true, true, true, true, true, true, true, true, true, true, true,
                                   true, true, true, true, true, true, true, true, true, true, true,
                                   true, true, true, true, true, true, true, true, false};
constexpr UWORD kDelay[] = {4096, 4097};
constexpr bool kDelaySync[] = {false, false};

template <size_t N> constexpr int Count(const UWORD (&)[N])
{
    return static_cast<int>(N);
}

const char* MixTypeName(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: return "Mono Group";
    case CHANNEL_STRIP_STEREO_GROUP: return "Stereo Group";
    case CHANNEL_STRIP_MONO_AUX: return "Mono Aux";
    case CHANNEL_STRIP_STEREO_AUX: return "Stereo Aux";
    case CHANNEL_STRIP_MAIN: return "Main";
    case CHANNEL_STRIP_MONO_MATRIX: return "Mono Matrix";
    case CHANNEL_STRIP_STEREO_MATRIX: return "Stereo Matrix";
    default: return "";
    }
}

bool IsMatrix(eChannelStripType type)
{
    return type == CHANNEL_STRIP_MONO_MATRIX || type == CHANNEL_STRIP_STEREO_MATRIX;
}
} // namespace

bool* sChannelGang::Flag(int index)
{
    bool* const flags[NUMBER_OF_FLAGS] = {&mTrim, &mPolarity, &mFilter, &mGate,  &mPEQ,  &mCompressor, &mGEQ,
                                          &mSpare, &mDelay,   &mFader,  &mMute, &mPans, &mRouting};
    return flags[index];
}

bool sChannelGang::operator==(const sChannelGang& other) const
{
    if (mChannelStripType != other.mChannelStripType)
        return false;
    for (int i = 0; i < NUMBER_OF_FLAGS; ++i)
        if (Flag(i) != other.Flag(i))
            return false;
    for (int i = 0; i < NUMBER_OF_MEMBERS; ++i)
        if (mMembers[i] != other.mMembers[i])
            return false;
    return true;
}

cChannelGangingBase::cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration,
                                         const sInputConfigurationSettings* inputConfiguration)
    : cNetObject("Channel Ganging", NUMBER_OF_PARAMETERS)
    , mMixerConfigurationCopy(mixerConfiguration)
    , mMixerConfiguration(&mixerConfiguration)
    , mInputConfiguration(inputConfiguration)
{
}

cChannelGangingBase::~cChannelGangingBase()
{
    UnregisterNetworkObject();
}

// --- Messages ------------------------------------------------------------------------------

void cChannelGangingBase::PackGang(const sChannelGang& gang, cJXNetMessage& message, UWORD offset)
{
    message.SetUBYTE(static_cast<UBYTE>(gang.mChannelStripType), offset);
    for (int i = 0; i < sChannelGang::NUMBER_OF_MEMBERS; ++i)
        message.SetUBYTE(gang.mMembers[i], static_cast<UWORD>(offset + 1 + i));
    for (int i = 0; i < sChannelGang::NUMBER_OF_FLAGS; ++i)
        message.SetUBYTE(gang.Flag(i) ? 1 : 0, static_cast<UWORD>(offset + 1 + sChannelGang::NUMBER_OF_MEMBERS + i));
}

sChannelGang cChannelGangingBase::UnpackGang(const cJXNetMessage& message, UWORD offset)
{
    sChannelGang gang;
    gang.mChannelStripType = static_cast<eChannelStripType>(message.GetUBYTE(offset));
    for (int i = 0; i < sChannelGang::NUMBER_OF_MEMBERS; ++i)
        gang.mMembers[i] = message.GetUBYTE(static_cast<UWORD>(offset + 1 + i));
    for (int i = 0; i < sChannelGang::NUMBER_OF_FLAGS; ++i)
        *gang.Flag(i) =
            UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(offset + 1 + sChannelGang::NUMBER_OF_MEMBERS + i)));
    return gang;
}

void cChannelGangingBase::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + NUMBER_OF_PARAMETERS)
    {
        SetGangFromMessage(message);
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE: SetStatus(message); return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mGangSafe)
            SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE: ReplyStatus(message); return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (mTracking && !mChanged)
            SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        else
            ReplyStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mChanged = false;
        if (message.GetUBYTE(0) != 0)
            mTracking = true;
        return;
    default: break;
    }
    cNetObject::EntrypointMessage(message);
}

void cChannelGangingBase::SetGangFromMessage(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, GANG_MESSAGE_LENGTH))
        return;
    const UWORD gang = static_cast<UWORD>(message.mMethod - PARAMETER_BASE);
    if (gang >= NUMBER_OF_GANGS)
    {
        LogError(JX_HERE, "GangNumber - out-of-bounds");
        return;
    }
    mChanged = true;
    // When members were dropped the subscribers have the corrected gang already; the request
    // as it came would put them back.
    if (!ReplaceGang(static_cast<UBYTE>(gang), UnpackGang(message, 0)))
        SendToInformList(message);
}

void cChannelGangingBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + NUMBER_OF_PARAMETERS)
    {
        PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, GANG_MESSAGE_LENGTH);
        PackGang(mGangs[sourceMethod - PARAMETER_BASE], mReplyMessage, 0);
        Send(mReplyMessage);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cChannelGangingBase::ReplyStatus(const cJXNetMessage& request)
{
    PrepareReply(mReplyMessage, request.mConnectionId, request.mSource, M_REPLY_OK, STATUS_LENGTH);
    mReplyMessage.SetUBYTE(CHANNEL_GANGING_VERSION, 0);
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
        PackGang(mGangs[g], mReplyMessage, static_cast<UWORD>(1 + g * GANG_MESSAGE_LENGTH));
    Send(mReplyMessage);
}

void cChannelGangingBase::SendGang(UBYTE gang)
{
    PrepareInform(mGangMessage, mHandle, static_cast<UWORD>(PARAMETER_BASE + gang), GANG_MESSAGE_LENGTH);
    PackGang(mGangs[gang], mGangMessage, 0);
    SendToInformList(mGangMessage);
}

// --- Queries ---------------------------------------------------------------------------------

int cChannelGangingBase::FindInputGang(UBYTE input) const
{
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (mGangs[g].mChannelStripType != CHANNEL_STRIP_INPUT)
            continue;
        for (UBYTE member : mGangs[g].mMembers)
        {
            if (member == input)
                return g;
        }
    }
    return -1;
}

int cChannelGangingBase::FindMixGang(UBYTE mix) const
{
    const eChannelStripType type = mMixerConfigurationCopy.GetChannelStripTypeFromMixNumber(mix);
    const UBYTE number = mMixerConfigurationCopy.GetChannelNumberFromMixNumber(mix);
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (type == CHANNEL_STRIP_NONE || mGangs[g].mChannelStripType != type)
            continue;
        for (UBYTE member : mGangs[g].mMembers)
        {
            if (member == number)
                return g;
        }
    }
    return -1;
}

bool cChannelGangingBase::IsInputGanged(UBYTE input) const
{
    return !mLinksSuspended && FindInputGang(input) >= 0;
}

UBYTE cChannelGangingBase::GetInputGangNumber(UBYTE input) const
{
    const int gang = FindInputGang(input);
    if (gang < 0)
    {
        LogError(JX_HERE, "Channel is not in an input gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

bool cChannelGangingBase::IsMixGanged(UBYTE mix) const
{
    return !mLinksSuspended && FindMixGang(mix) >= 0;
}

UBYTE cChannelGangingBase::GetMixGangNumber(UBYTE mix) const
{
    const int gang = FindMixGang(mix);
    if (gang < 0)
    {
        LogError(JX_HERE, "Channel is not in an Mix gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

const sChannelGang* cChannelGangingBase::GetGang(UBYTE gang) const
{
    if (gang >= NUMBER_OF_GANGS)
    {
        LogError(JX_HERE, "GangNumber - out-of-bounds");
        return nullptr;
    }
    return &mGangs[gang];
}

// --- Changing gangs ----------------------------------------------------------------------------

bool cChannelGangingBase::RemoveStereoRightMembers(sChannelGang& gang, bool onlyPlainMembers) const
{
    if (gang.mChannelStripType != CHANNEL_STRIP_INPUT || mInputConfiguration == nullptr)
        return false;
    bool removed = false;
    for (UBYTE& member : gang.mMembers)
    {
        if (member == sChannelGang::EMPTY_MEMBER || (onlyPlainMembers && (member & 0x80) != 0))
            continue;
        if ((member & 1) != 0 && mInputConfiguration->mStereo[(member >> 1) & 0x3F] != 0)
        {
            member = sChannelGang::EMPTY_MEMBER;
            removed = true;
        }
    }
    return removed;
}

void cChannelGangingBase::StoreGang(UBYTE gang, const sChannelGang& value)
{
    mGangs[gang] = value;
    GangStored(gang);
}

void cChannelGangingBase::SetGang(UBYTE gang, const sChannelGang& value)
{
    if (gang >= NUMBER_OF_GANGS)
    {
        LogError(JX_HERE, "GangNumber - out-of-bounds");
        return;
    }
    ReplaceGang(gang, value);
}

bool cChannelGangingBase::ReplaceGang(UBYTE gang, const sChannelGang& value)
{
    if (!mLinksSuspended)
        LinkGang(gang, UNLINK);
    sChannelGang record = value;
    const bool dropped = RemoveStereoRightMembers(record, false);
    StoreGang(gang, record);
    if (!mLinksSuspended)
        LinkGang(gang, LINK);
    if (dropped)
        SendGang(gang);
    return dropped;
}

void cChannelGangingBase::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != CHANNEL_GANGING_VERSION)
    {
        LogError(JX_HERE, "Mismatched version numbers, V: %d != CHANNEL_GANGING_VERSION: %d", version,
                 CHANNEL_GANGING_VERSION);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_LENGTH))
        return;
    sChannelGang received[NUMBER_OF_GANGS];
    bool differs[NUMBER_OF_GANGS] = {};
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        received[g] = UnpackGang(message, static_cast<UWORD>(1 + g * GANG_MESSAGE_LENGTH));
        RemoveStereoRightMembers(received[g], true);
        differs[g] = received[g] != mGangs[g];
        // Every old link goes first, so that a member moving between gangs is never linked twice.
        if (differs[g] && !mLinksSuspended)
            LinkGang(static_cast<UBYTE>(g), UNLINK);
    }
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (!differs[g])
            continue;
        StoreGang(static_cast<UBYTE>(g), received[g]);
        if (!mLinksSuspended)
            LinkGang(static_cast<UBYTE>(g), LINK);
        SendGang(static_cast<UBYTE>(g));
    }
    mChanged = true;
}

void cChannelGangingBase::LinkAllGangs()
{
    if (mLinksSuspended)
        return;
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
        LinkGang(static_cast<UBYTE>(g), LINK);
}

void cChannelGangingBase::SetLinksSuspended(bool suspended)
{
    if (suspended == mLinksSuspended)
        return;
    if (suspended)
    {
        for (int g = 0; g < NUMBER_OF_GANGS; ++g)
            LinkGang(static_cast<UBYTE>(g), UNLINK);
        mLinksSuspended = true;
    }
    else
    {
        mLinksSuspended = false;
        LinkAllGangs();
    }
}

void cChannelGangingBase::MixerConfigurationChanged()
{
    mMixerConfigurationCopy = *mMixerConfiguration;
    if (mLinksSuspended)
        return;
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
        if (mGangs[g].mChannelStripType != CHANNEL_STRIP_INPUT)
            LinkGang(static_cast<UBYTE>(g), LINK);
}

void cChannelGangingBase::InputConfigurationChanged()
{
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (mGangs[g].mChannelStripType != CHANNEL_STRIP_INPUT)
            continue;
        const UBYTE gang = static_cast<UBYTE>(g);
        if (!mLinksSuspended)
            LinkGang(gang, UNLINK);
        sChannelGang record = mGangs[g];
        if (RemoveStereoRightMembers(record, false))
        {
            StoreGang(gang, record);
            if (!mLinksSuspended)
                SendGang(gang);
        }
        if (!mLinksSuspended)
            LinkGang(gang, LINK);
    }
}

// --- Links ---------------------------------------------------------------------------------------

void cChannelGangingBase::LinkGang(UBYTE gang, UBYTE remove)
{
    const sChannelGang& g = mGangs[gang];
    const bool input = g.mChannelStripType == CHANNEL_STRIP_INPUT;
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE member : g.mMembers)
    {
        if (member == sChannelGang::EMPTY_MEMBER)
            continue;
        const UBYTE channel = input ? static_cast<UBYTE>(member & 0x7F) : member;
        const bool exists = input || mMixerConfigurationCopy.DoesMixChannelExist(g.mChannelStripType, member);
        if (!exists)
            continue;
        if (!haveLeader)
        {
            leader = channel;
            haveLeader = true;
            continue;
        }
        LinkProcessing(remove, gang, leader, channel);
    }
}

void cChannelGangingBase::LinkProcessing(UBYTE remove, UBYTE gang, UBYTE leader, UBYTE member)
{
    const sChannelGang& g = mGangs[gang];
    const eChannelStripType type = g.mChannelStripType;
    switch (type)
    {
    case CHANNEL_STRIP_INPUT: LinkInputProcessing(remove, g, leader, member); break;
    case CHANNEL_STRIP_MAIN:
        if (mMixerConfigurationCopy.mMainMixMode == MAIN_MIX_MODE_NONE)
            return;
        LinkMixProcessing(remove, g, leader, member);
        break;
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX: LinkMixProcessing(remove, g, leader, member); break;
    case CHANNEL_STRIP_NONE:
    case CHANNEL_STRIP_FX_RETURN:
    case CHANNEL_STRIP_DCA:
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR:
        LogError(JX_HERE, "Channel type cannot be ganged mChannelStripType = %d", static_cast<int>(type));
        return;
    default: LogError(JX_HERE, "Unknown mChannelStripType = %d", static_cast<int>(type)); return;
    }
    if (remove == LINK)
        CopyMixerAttributes(g, leader, member);
}

void cChannelGangingBase::QueueLinks(const char* source, const char* destination, const UWORD* parameters,
                                     const bool* sync, int count, UBYTE remove)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        sParameterLinkingCommand command(source, parameters[i], destination, parameters[i], true, false, false);
        command.mDatagram = 0;
        command.mSync = sync[i] ? 0 : 255;
        command.mRemove = remove;
        builder->AddLinkCommandToList(command, true);
    }
}

void cChannelGangingBase::LinkInputProcessing(UBYTE remove, const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    char source[sParameterLinkingCommand::PATH_SIZE];
    char destination[sParameterLinkingCommand::PATH_SIZE];
    auto link = [&](const char* format, const UWORD* parameters, const bool* sync, int count) {
        std::snprintf(source, sizeof source, format, leader + 1);
        std::snprintf(destination, sizeof destination, format, member + 1);
        QueueLinks(source, destination, parameters, sync, count, remove);
    };
    if (gang.mTrim)
        link("Digital Attenuator Input Channel %02d", kTrim, kTrimSync, Count(kTrim));
    if (gang.mPolarity)
        link("Digital Attenuator Input Channel %02d", kPolarity, kPolaritySync, Count(kPolarity));
    if (gang.mFilter)
    {
        link("Highpass Filter Input Channel %02d", kHighPass, kHighPassSync, Count(kHighPass));
        link("Lowpass Filter Input Channel %02d", kLowPassOrPEQ, kLowPassOrPEQSync, Count(kLowPassOrPEQ));
    }
    if (gang.mGate)
    {
        link("SCF Gate, Input Channel %02d", kGateFilter, kGateFilterSync, Count(kGateFilter));
        link("Gate, Input Channel %02d", kGate, kGateSync, Count(kGate));
    }
    if (gang.mPEQ)
        link("Parametric EQ, Input Channel %02d", kLowPassOrPEQ, kLowPassOrPEQSync, Count(kLowPassOrPEQ));
    if (gang.mCompressor)
        link("Compressor, Input Channel %02d", kCompressor, kCompressorSync, Count(kCompressor));
    if (gang.mDelay)
        link("Delay, Input Channel %02d", kDelay, kDelaySync, Count(kDelay));
}

void cChannelGangingBase::LinkMixProcessing(UBYTE remove, const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    const eChannelStripType type = gang.mChannelStripType;
    const bool stereo =
        type == CHANNEL_STRIP_STEREO_GROUP || type == CHANNEL_STRIP_STEREO_AUX || type == CHANNEL_STRIP_STEREO_MATRIX;
    const bool pairedMains = type == CHANNEL_STRIP_MAIN && mMixerConfigurationCopy.mMainLRStereo != 0;
    // A stereo main is linked through its left side; its right side has no strip of its own.
    if (pairedMains && (leader == 1 || leader == 5 || member == 1 || member == 5))
        return;
    const char* typeName = MixTypeName(type);
    char source[sParameterLinkingCommand::PATH_SIZE];
    char destination[sParameterLinkingCommand::PATH_SIZE];
    // Only the left side of a stereo strip is linked: its pair link carries the right side.
    auto sideOf = [&](UBYTE channel) -> const char* {
        if (pairedMains)
            return channel == 0 || channel == 4 ? "Left" : "";
        return stereo ? "Left" : "";
    };
    auto link = [&](const char* format, const UWORD* parameters, const bool* sync, int count) {
        std::snprintf(source, sizeof source, format, typeName, leader + 1, sideOf(leader));
        std::snprintf(destination, sizeof destination, format, typeName, member + 1, sideOf(member));
        QueueLinks(source, destination, parameters, sync, count, remove);
    };
    if (gang.mTrim)
        link("Digital Attenuator, %s Channel %02d %s", kTrim, kTrimSync, Count(kTrim));
    if (gang.mPolarity)
        link("Digital Attenuator, %s Channel %02d %s", kPolarity, kPolaritySync, Count(kPolarity));
    if (gang.mPEQ)
        link("Parametric EQ, %s Channel %02d %s", kLowPassOrPEQ, kLowPassOrPEQSync, Count(kLowPassOrPEQ));
    if (gang.mCompressor)
        link("Compressor, %s Channel %02d %s", kCompressor, kCompressorSync, Count(kCompressor));
    if (gang.mGEQ)
        link("Graphic EQ, %s Channel %02d %s", kGraphicEQ, kGraphicEQSync, Count(kGraphicEQ));
    if (gang.mDelay)
        link("Mix Delay, %s Channel %02d %s", kDelay, kDelaySync, Count(kDelay));
}

void cChannelGangingBase::CopyMixerAttributes(const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    const eChannelStripType type = gang.mChannelStripType;
    if (type == CHANNEL_STRIP_INPUT)
    {
        if (mInputMixer == nullptr)
            return;
        if (gang.mFader)
            mInputMixer->CopyFader(leader, member);
        if (gang.mMute)
            mInputMixer->CopyMute(leader, member);
        if (gang.mPans)
        {
            mInputMixer->CopyPan(leader, member);
            mInputMixer->CopySurroundY(leader, member);
            mInputMixer->CopyDivergence(leader, member);
            mInputMixer->CopySendPans(leader, member);
            mInputMixer->CopyMatrixPans(leader, member);
        }
        if (gang.mRouting)
            mInputMixer->CopyRouting(leader, member);
        return;
    }
    if (mMixMixer == nullptr)
        return;
    const UBYTE from = mMixerConfigurationCopy.GetNumberOfMixChannel(type, leader);
    const UBYTE to = mMixerConfigurationCopy.GetNumberOfMixChannel(type, member);
    if (gang.mFader)
        mMixMixer->CopyLevel(from, to);
    if (gang.mMute)
        mMixMixer->CopyMute(from, to);
    if (gang.mPans)
    {
        if (type == CHANNEL_STRIP_MONO_GROUP || type == CHANNEL_STRIP_STEREO_GROUP)
        {
            mMixMixer->CopyImage(from, to);
            mMixMixer->CopyFrontRear(from, to);
            mMixMixer->CopyDivergence(from, to);
        }
        mMixMixer->CopySendPans(from, to);
        if (!IsMatrix(type))
            mMixMixer->CopyMatrixSendPans(from, to);
    }
    if (gang.mRouting)
    {
        mMixMixer->CopyRouting(from, to);
        if (!IsMatrix(type))
            mMixMixer->CopyMatrixSends(from, to);
    }
}
