#include "StageBox/Core/Processing/SideChainSelect.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/QuentaIdentification.h"

namespace
{
bool IsFXStrip(ULONG type)
{
    return type == CHANNEL_STRIP_MONO_FX_SEND || type == CHANNEL_STRIP_STEREO_FX_SEND || type == CHANNEL_STRIP_FX_RETURN;
}

// Groups, auxes, mains and matrices: the strips a mix channel of the configuration can be.
bool IsMixStrip(ULONG type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MAIN:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX: return true;
    default: return false;
    }
}

// The main strips' second type number, kept by older shows.
constexpr ULONG kOldMainType = 9;

sMixerConfigurationSettings MixerConfiguration()
{
    return gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration()
                                            : sMixerConfigurationSettings();
}

bool IsInputPairStereo(int input)
{
    const int pair = input / 2;
    return gQuentaIdentification != nullptr && pair < sInputConfigurationSettings::NUMBER_OF_PAIRS
        && gQuentaIdentification->GetInputConfiguration().mStereo[pair] != 0;
}
} // namespace

cSideChainSelect::cSideChainSelect(const char* name, cSideChainSelectDriver* driver, cChannelMapper* channelMapper,
                                   eAudioChannelType channelType, UBYTE channel, bool compressor,
                                   cNonVolatileStorageManager* storage, bool forceDefaults)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mChannelMapper(channelMapper)
    , mChannelType(channelType)
    , mChannel(channel)
    , mCompressor(compressor)
    , mBlock(storage, name)
{
    mSourceType = mBlock.Take<ULONG>();
    mSourceNumber = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD) && !forceDefaults)
    {
        IdentifySelf();
        RouteSideChain();
    }
    else
    {
        mSceneSafe = 0;
        IdentifySelf();
        ResetToSelf();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    mChanged = 0;
}

cSideChainSelect::~cSideChainSelect()
{
    UnregisterNetworkObject();
}

sChannelStripKey cSideChainSelect::GetSource() const
{
    return sChannelStripKey(static_cast<eChannelStripType>(*mSourceType), *mSourceNumber);
}

void cSideChainSelect::IdentifySelf()
{
    switch (mChannelType)
    {
    case AUDIO_CHANNEL_INPUT:
        mOwnType = CHANNEL_STRIP_INPUT;
        mOwnNumber = mChannel;
        mOwnStereo = IsInputPairStereo(mChannel);
        break;
    case AUDIO_CHANNEL_MIX:
    {
        const sMixerConfigurationSettings mixer = MixerConfiguration();
        const sChannelStripKey key = mixer.GetChannelStripKeyFromMixNumber(mChannel);
        mOwnType = key.mChannelStripType;
        mOwnNumber = key.mChannelStripTypeNumber;
        mOwnStereo = mixer.IsMixNumberStereo(mChannel);
        break;
    }
    default:
        mOwnType = CHANNEL_STRIP_NONE;
        mOwnNumber = 0;
        mOwnStereo = false;
        LogError(JX_HERE, "Unhandled eAudioChannelType: %d", static_cast<int>(mChannelType));
        break;
    }
    mFirstOrMono = !mOwnStereo || mChannel % 2 == 0;
}

void cSideChainSelect::RouteSideChain()
{
    const ULONG type = *mSourceType;
    const UBYTE number = *mSourceNumber;
    const ULONG ownType = static_cast<ULONG>(mOwnType);
    const sMixerConfigurationSettings mixer = MixerConfiguration();

    bool useOwn = (type == ownType && number == mOwnNumber) || ownType == CHANNEL_STRIP_NONE
        || type == CHANNEL_STRIP_NONE;
    if (ownType == CHANNEL_STRIP_INPUT)
    {
        // The right channel of a pair choosing its own left partner hears itself.
        if (mOwnStereo && !mFirstOrMono && !useOwn && type == CHANNEL_STRIP_INPUT)
            useOwn = number + 1 == mOwnNumber;
    }
    else if (IsFXStrip(ownType))
        useOwn = true;
    else if (IsMixStrip(ownType) && !mixer.DoesMixChannelExist(mOwnType, mOwnNumber))
        useOwn = true;

    const bool stereo = mOwnStereo;
    if (IsFXStrip(type))
    {
        if (mDriver != nullptr)
            mDriver->WriteSwitchBits(stereo, true);
        return;
    }
    const ULONG mixType = type == kOldMainType ? static_cast<ULONG>(CHANNEL_STRIP_MAIN) : type;
    if (IsMixStrip(mixType) && !mixer.DoesMixChannelExist(static_cast<eChannelStripType>(mixType), number))
        useOwn = true;
    // An input beyond the rack's inputs does not exist either.
    if (type == CHANNEL_STRIP_INPUT && number >= INPUT_CHANNELS)
        useOwn = true;

    bool own = true;
    if (!useOwn)
        own = !SetChannelMapperForSource();
    if (mDriver != nullptr)
        mDriver->WriteSwitchBits(stereo, own);
}

bool cSideChainSelect::SetChannelMapperForSource()
{
    if (*mSourceType == kOldMainType)
        *mSourceType = CHANNEL_STRIP_MAIN;
    const ULONG type = *mSourceType;
    const UBYTE number = *mSourceNumber;
    if (type == CHANNEL_STRIP_INPUT)
    {
        const bool stereo = IsInputPairStereo(number);
        const UBYTE first = stereo ? static_cast<UBYTE>(number & ~1u) : number;
        if (mChannelMapper != nullptr)
            mChannelMapper->SetSideChainSelect(mCompressor, mChannelType, mChannel, stereo, AUDIO_CHANNEL_INPUT, first);
        return true;
    }
    if (IsMixStrip(type))
    {
        const sMixerConfigurationSettings mixer = MixerConfiguration();
        const UBYTE mix = mixer.GetNumberOfMixChannel(static_cast<eChannelStripType>(type), number);
        if (mChannelMapper != nullptr)
            mChannelMapper->SetSideChainSelect(mCompressor, mChannelType, mChannel, mixer.IsMixNumberStereo(mix),
                                               AUDIO_CHANNEL_MIX, mix);
        return true;
    }
    LogError(JX_HERE, "Unhandled eChannelStripType: %d", static_cast<int>(type));
    return false;
}

void cSideChainSelect::InformSource()
{
    cJXNetMessage& message = StartInform(P_SOURCE, 2);
    message.SetUBYTE(static_cast<UBYTE>(*mSourceType), 0);
    message.SetUBYTE(*mSourceNumber, 1);
    SendInform();
}

void cSideChainSelect::ResetToSelf()
{
    *mSourceType = static_cast<ULONG>(mOwnType);
    *mSourceNumber = mOwnNumber;
    MarkChanged();
    RouteSideChain();
    InformSource();
}

bool cSideChainSelect::ParameterMessage(cJXNetMessage& message)
{
    if (message.mMethod != P_SOURCE)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return true;
    *mSourceType = message.GetUBYTE(0);
    *mSourceNumber = message.GetUBYTE(1);
    MarkChanged();
    RouteSideChain();
    PassOn(message);
    return true;
}

void cSideChainSelect::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Side chain select version mismatch: %d", message.GetUBYTE(0));
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 3))
        return;
    const UBYTE type = message.GetUBYTE(1);
    const UBYTE number = message.GetUBYTE(2);
    if (type != *mSourceType || number != *mSourceNumber)
    {
        *mSourceType = type;
        *mSourceNumber = number;
        RouteSideChain();
        InformSource();
    }
    MarkChanged();
}

void cSideChainSelect::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(3);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mSourceType), 1);
    status.SetUBYTE(*mSourceNumber, 2);
}

void cSideChainSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != P_SOURCE)
    {
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJXNetMessage& reply = StartReply(connectionId, handle, destinationMethod, 2);
    reply.SetUBYTE(static_cast<UBYTE>(*mSourceType), 0);
    reply.SetUBYTE(*mSourceNumber, 1);
    Send(reply);
}
