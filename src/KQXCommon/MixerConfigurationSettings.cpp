#include "KQXCommon/MixerConfigurationSettings.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

#include <QByteArray>
#include <QIODevice>
#include <cstring>

namespace
{
bool IsStereoType(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_STEREO_FX_SEND:
    case CHANNEL_STRIP_STEREO_MATRIX:
    case CHANNEL_STRIP_STEREO_MONITOR:
        return true;
    default:
        return false;
    }
}

bool IsMonoType(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_MONO_FX_SEND:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_MONO_MONITOR:
        return true;
    default:
        return false;
    }
}

const char* TypeName(eChannelStripType type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: return "Mono Group";
    case CHANNEL_STRIP_STEREO_GROUP: return "Stereo Group";
    case CHANNEL_STRIP_MONO_AUX: return "Mono Aux";
    case CHANNEL_STRIP_STEREO_AUX: return "Stereo Aux";
    case CHANNEL_STRIP_MONO_FX_SEND: return "Mono FX";
    case CHANNEL_STRIP_STEREO_FX_SEND: return "Stereo FX";
    case CHANNEL_STRIP_MAIN: return "Main";
    case CHANNEL_STRIP_MONO_MATRIX: return "Mono Matrix";
    case CHANNEL_STRIP_STEREO_MATRIX: return "Stereo Matrix";
    case CHANNEL_STRIP_MONO_MONITOR: return "Mono Wedge";
    case CHANNEL_STRIP_STEREO_MONITOR: return "Stereo IEM";
    default: return nullptr;
    }
}

constexpr UBYTE kNoMixChannel = 0xFF;
} // namespace

const char* sMixerConfigurationSettings::GetMainMixModeName(eMainMixMode mode)
{
    switch (mode)
    {
    case MAIN_MIX_MODE_NONE: return "None";
    case MAIN_MIX_MODE_LR: return "LR";
    case MAIN_MIX_MODE_LR_MSUM: return "LR+Msum";
    case MAIN_MIX_MODE_LR_M: return "LR+M";
    case MAIN_MIX_MODE_LCR: return "L C R";
    case MAIN_MIX_MODE_SURROUND_5_1: return "5.1 Surround";
    }
    return nullptr;
}

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels(eMainMixMode mode)
{
    switch (mode)
    {
    case MAIN_MIX_MODE_NONE: return 0;
    case MAIN_MIX_MODE_LR: return 2;
    case MAIN_MIX_MODE_LR_MSUM:
    case MAIN_MIX_MODE_LR_M:
    case MAIN_MIX_MODE_LCR: return 4; // three mains in a block of four
    case MAIN_MIX_MODE_SURROUND_5_1: return 6;
    }
    LogError(JX_HERE, "Unknown Main Mix Mode");
    return 0;
}

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels() const
{
    return GetNumberOfMainMixChannels(static_cast<eMainMixMode>(mMainMixMode));
}

UBYTE sMixerConfigurationSettings::GetNumberOfActiveMainMixChannels() const
{
    switch (mMainMixMode)
    {
    case MAIN_MIX_MODE_NONE: return 0;
    case MAIN_MIX_MODE_LR: return 2;
    case MAIN_MIX_MODE_LR_MSUM:
    case MAIN_MIX_MODE_LR_M:
    case MAIN_MIX_MODE_LCR: return 3;
    case MAIN_MIX_MODE_SURROUND_5_1: return 6;
    default: break;
    }
    LogError(JX_HERE, "Unknown Main Mix Mode");
    return 0;
}

bool sMixerConfigurationSettings::DoesMainMixChannelExist(UBYTE mainNumber) const
{
    if (mainNumber >= GetNumberOfActiveMainMixChannels())
        return false;
    // A stereo main is addressed by its left index only.
    if (mMainLRStereo != 0 && (mainNumber == 1 || mainNumber == 5))
        return false;
    return true;
}

UBYTE sMixerConfigurationSettings::GetFirstMainMixNumber() const
{
    return static_cast<UBYTE>(mMonoGroups + 2 * mStereoGroups + mMonoFXSends + mMonoAuxes + 2 * mStereoFXSends
                              + 2 * mStereoAuxes);
}

UBYTE sMixerConfigurationSettings::GetFirstMixNumber(eChannelStripType type) const
{
    UBYTE first = 0;
    switch (type)
    {
    case CHANNEL_STRIP_STEREO_MATRIX:
        first = static_cast<UBYTE>(first + mMonoMatrices);
        [[fallthrough]];
    case CHANNEL_STRIP_MONO_MATRIX:
        first = static_cast<UBYTE>(first + GetNumberOfMainMixChannels() + 2 * mPAFLs);
        [[fallthrough]];
    case CHANNEL_STRIP_MAIN:
        first = static_cast<UBYTE>(first + 2 * mStereoAuxes);
        [[fallthrough]];
    case CHANNEL_STRIP_STEREO_AUX:
        first = static_cast<UBYTE>(first + 2 * mStereoFXSends);
        [[fallthrough]];
    case CHANNEL_STRIP_STEREO_FX_SEND:
        first = static_cast<UBYTE>(first + mMonoAuxes);
        [[fallthrough]];
    case CHANNEL_STRIP_MONO_AUX:
        first = static_cast<UBYTE>(first + mMonoFXSends);
        [[fallthrough]];
    case CHANNEL_STRIP_MONO_FX_SEND:
        first = static_cast<UBYTE>(first + 2 * mStereoGroups);
        [[fallthrough]];
    case CHANNEL_STRIP_STEREO_GROUP:
        first = static_cast<UBYTE>(first + mMonoGroups);
        [[fallthrough]];
    default:
        break;
    }
    return first;
}

sMixerConfigurationSettings::sMixPosition sMixerConfigurationSettings::Locate(UBYTE mix) const
{
    struct sBlock
    {
        eChannelStripType mType;
        UBYTE mSize;
    };
    const UBYTE mains = GetNumberOfMainMixChannels();
    const sBlock blocks[] = {
        {CHANNEL_STRIP_MONO_GROUP, mMonoGroups},
        {CHANNEL_STRIP_STEREO_GROUP, static_cast<UBYTE>(2 * mStereoGroups)},
        {CHANNEL_STRIP_MONO_FX_SEND, mMonoFXSends},
        {CHANNEL_STRIP_MONO_AUX, mMonoAuxes},
        {CHANNEL_STRIP_STEREO_FX_SEND, static_cast<UBYTE>(2 * mStereoFXSends)},
        {CHANNEL_STRIP_STEREO_AUX, static_cast<UBYTE>(2 * mStereoAuxes)},
        {CHANNEL_STRIP_MAIN, mains},
        {CHANNEL_STRIP_MONO_MATRIX, mMonoMatrices},
        {CHANNEL_STRIP_STEREO_MATRIX, static_cast<UBYTE>(2 * mStereoMatrices)},
    };
    UBYTE c = mix;
    for (const sBlock& block : blocks)
    {
        if (c < block.mSize)
        {
            if (block.mType == CHANNEL_STRIP_MAIN)
            {
                UBYTE index = c;
                if (mMainLRStereo != 0 && (index == 1 || index == 5))
                    --index;
                return {block.mType, index};
            }
            return {block.mType, IsStereoType(block.mType) ? static_cast<UBYTE>(c / 2) : c};
        }
        c = static_cast<UBYTE>(c - block.mSize);
        // The PAFL busses have no strip type of their own; a channel inside them wraps and matches nothing.
        if (block.mType == CHANNEL_STRIP_MAIN)
            c = static_cast<UBYTE>(c - 2 * mPAFLs);
    }
    return {CHANNEL_STRIP_NONE, 0};
}

eChannelStripType sMixerConfigurationSettings::GetChannelStripTypeFromMixNumber(UBYTE mix) const
{
    return Locate(mix).mType;
}

UBYTE sMixerConfigurationSettings::GetChannelNumberFromMixNumber(UBYTE mix) const
{
    return Locate(mix).mNumber;
}

sChannelStripKey sMixerConfigurationSettings::GetChannelStripKeyFromMixNumber(UBYTE mix) const
{
    const sMixPosition position = Locate(mix);
    return sChannelStripKey(position.mType, position.mNumber);
}

UBYTE sMixerConfigurationSettings::GetFXNumberFromChannelStripKey(const sChannelStripKey& key) const
{
    if (key.mChannelStripType == CHANNEL_STRIP_MONO_FX_SEND)
        return key.mChannelStripTypeNumber;
    if (key.mChannelStripType == CHANNEL_STRIP_STEREO_FX_SEND)
        return static_cast<UBYTE>(mMonoFXSends + key.mChannelStripTypeNumber);
    LogError(JX_HERE, "Asking for FX Number for a channel that isn't FX Send");
    return 0;
}

sChannelStripKey sMixerConfigurationSettings::GetFXChannelStripKey(UBYTE fx) const
{
    if (fx < mMonoFXSends)
        return sChannelStripKey(CHANNEL_STRIP_MONO_FX_SEND, fx);
    if (fx < mMonoFXSends + mStereoFXSends)
        return sChannelStripKey(CHANNEL_STRIP_STEREO_FX_SEND, static_cast<UBYTE>(fx - mMonoFXSends));
    return sChannelStripKey(CHANNEL_STRIP_NONE, 0);
}

const char* sMixerConfigurationSettings::GetChannelStripTypeNameFromMixNumber(UBYTE mix) const
{
    const char* name = TypeName(GetChannelStripTypeFromMixNumber(mix));
    if (name == nullptr)
        LogError(JX_HERE, "MixChannel = %d Not found!", mix);
    return name;
}

const char* sMixerConfigurationSettings::GetSideNameFromMixNumber(UBYTE mix) const
{
    const eChannelStripType type = GetChannelStripTypeFromMixNumber(mix);
    if (IsMonoType(type))
        return "";
    if (IsStereoType(type))
        return (mix % 2 == 0) ? "Left" : "Right";
    if (type == CHANNEL_STRIP_MAIN)
    {
        if (mMainLRStereo == 0)
            return "";
        switch (GetMainIndex(mix))
        {
        case 0:
        case 4: return "Left";
        case 1:
        case 5: return "Right";
        default: return "";
        }
    }
    return nullptr;
}

bool sMixerConfigurationSettings::IsMixNumberStereo(UBYTE mix) const
{
    const eChannelStripType type = GetChannelStripTypeFromMixNumber(mix);
    if (IsStereoType(type))
        return true;
    if (type == CHANNEL_STRIP_MAIN && mMainLRStereo != 0)
    {
        const UBYTE index = GetMainIndex(mix);
        return index == 0 || index == 1 || index == 4 || index == 5;
    }
    return false;
}

bool sMixerConfigurationSettings::IsMixNumberLeftSide(UBYTE mix) const
{
    const eChannelStripType type = GetChannelStripTypeFromMixNumber(mix);
    if (IsStereoType(type))
        return mix % 2 == 0;
    if (type == CHANNEL_STRIP_MAIN && mMainLRStereo != 0)
    {
        const UBYTE index = GetMainIndex(mix);
        return index == 0 || index == 4;
    }
    return false;
}

UBYTE sMixerConfigurationSettings::GetNumberOfMixChannel(eChannelStripType type, UBYTE number) const
{
    UBYTE count = 0;
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: count = mMonoGroups; break;
    case CHANNEL_STRIP_STEREO_GROUP: count = mStereoGroups; break;
    case CHANNEL_STRIP_MONO_FX_SEND: count = mMonoFXSends; break;
    case CHANNEL_STRIP_STEREO_FX_SEND: count = mStereoFXSends; break;
    case CHANNEL_STRIP_MONO_AUX: count = mMonoAuxes; break;
    case CHANNEL_STRIP_STEREO_AUX: count = mStereoAuxes; break;
    case CHANNEL_STRIP_MAIN: count = GetNumberOfMainMixChannels(); break;
    case CHANNEL_STRIP_MONO_MATRIX: count = mMonoMatrices; break;
    case CHANNEL_STRIP_STEREO_MATRIX: count = mStereoMatrices; break;
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR: return kNoMixChannel;
    default:
        LogError(JX_HERE, "Not Valid Function for this type of channel");
        return kNoMixChannel;
    }
    if (number >= count)
        return kNoMixChannel;
    const UBYTE step = IsStereoType(type) ? 2 : 1;
    return static_cast<UBYTE>(GetFirstMixNumber(type) + step * number);
}

UBYTE sMixerConfigurationSettings::GetNumberOfMixChannel(const sChannelStripKey& key) const
{
    return GetNumberOfMixChannel(key.mChannelStripType, key.mChannelStripTypeNumber);
}

UBYTE sMixerConfigurationSettings::GetNumberOfChannels(eChannelStripType type) const
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: return mMonoGroups;
    case CHANNEL_STRIP_STEREO_GROUP: return mStereoGroups;
    case CHANNEL_STRIP_MONO_FX_SEND: return mMonoFXSends;
    case CHANNEL_STRIP_STEREO_FX_SEND: return mStereoFXSends;
    case CHANNEL_STRIP_MONO_AUX: return mMonoAuxes;
    case CHANNEL_STRIP_STEREO_AUX: return mStereoAuxes;
    case CHANNEL_STRIP_MAIN: return GetNumberOfActiveMainMixChannels();
    case CHANNEL_STRIP_MONO_MATRIX: return mMonoMatrices;
    case CHANNEL_STRIP_STEREO_MATRIX: return mStereoMatrices;
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR: return kNoMixChannel;
    default:
        LogError(JX_HERE, "Not Valid Function for this type of channel: %d", static_cast<int>(type));
        return kNoMixChannel;
    }
}

UBYTE sMixerConfigurationSettings::GetTotalNumberOfMixChannels() const
{
    return static_cast<UBYTE>(mMonoGroups + mMonoFXSends + mMonoAuxes + mMonoMatrices + GetNumberOfMainMixChannels()
                              + 2 * (mStereoGroups + mStereoFXSends + mStereoAuxes + mPAFLs + mStereoMatrices));
}

bool sMixerConfigurationSettings::IsValid() const
{
    // The sum is taken wide so that large counts cannot wrap back under the limits.
    const int total = mMonoGroups + mMonoFXSends + mMonoAuxes + mMonoMatrices + GetNumberOfMainMixChannels()
                    + 2 * (mStereoGroups + mStereoFXSends + mStereoAuxes + mPAFLs + mStereoMatrices);
    return mMonoFXSends + mStereoFXSends <= MAXIMUM_FX_SENDS && mPAFLs <= MAXIMUM_PAFL_BUSES
           && total <= MAXIMUM_MIX_CHANNELS;
}

bool sMixerConfigurationSettings::DoesMixChannelExist(eChannelStripType type, UBYTE number) const
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP: return number < mMonoGroups;
    case CHANNEL_STRIP_STEREO_GROUP: return number < mStereoGroups;
    case CHANNEL_STRIP_MONO_FX_SEND: return number < mMonoFXSends;
    case CHANNEL_STRIP_STEREO_FX_SEND: return number < mStereoFXSends;
    case CHANNEL_STRIP_MONO_AUX: return number < mMonoAuxes;
    case CHANNEL_STRIP_STEREO_AUX: return number < mStereoAuxes;
    case CHANNEL_STRIP_MAIN: return number < GetNumberOfActiveMainMixChannels();
    case CHANNEL_STRIP_MONO_MATRIX: return number < mMonoMatrices;
    case CHANNEL_STRIP_STEREO_MATRIX: return number < mStereoMatrices;
    case CHANNEL_STRIP_NONE:
    case CHANNEL_STRIP_MONO_MONITOR:
    case CHANNEL_STRIP_STEREO_MONITOR: return false;
    default:
        LogError(JX_HERE, "Checking Mix exists for unhandled type %d", static_cast<int>(type));
        return false;
    }
}

bool sMixerConfigurationSettings::DoesMixChannelExist(const sChannelStripKey& key) const
{
    return DoesMixChannelExist(key.mChannelStripType, key.mChannelStripTypeNumber);
}

UBYTE sMixerConfigurationSettings::GetBusNumberForMix(eChannelStripType type, UBYTE number) const
{
    const bool exists = (type == CHANNEL_STRIP_MAIN) ? number < GetNumberOfMainMixChannels()
                                                     : DoesMixChannelExist(type, number);
    if (!exists)
    {
        LogError(JX_HERE,
                 "Asking for the Bus for a channel that doesn't exist. ChannelStripType: %d ChannelStripTypeNumber: %d",
                 static_cast<int>(type), number);
        return 0;
    }
    return GetNumberOfMixChannel(type, number);
}

UBYTE sMixerConfigurationSettings::GetBusNumberForMix(const sChannelStripKey& key) const
{
    return GetBusNumberForMix(key.mChannelStripType, key.mChannelStripTypeNumber);
}

bool sMixerConfigurationSettings::operator==(const sMixerConfigurationSettings& other) const
{
    return mMonoGroups == other.mMonoGroups && mStereoGroups == other.mStereoGroups
        && mMonoFXSends == other.mMonoFXSends && mStereoFXSends == other.mStereoFXSends
        && mMonoAuxes == other.mMonoAuxes && mStereoAuxes == other.mStereoAuxes
        && mMainMixMode == other.mMainMixMode && mMainLRStereo == other.mMainLRStereo
        && mStereoMatrices == other.mStereoMatrices && mMonoMatrices == other.mMonoMatrices
        && mPAFLs == other.mPAFLs;
}

UWORD sMixerConfigurationSettings::PackJXNetMessage(cJXNetMessage& message, UWORD offset) const
{
    message.SetUBYTE(mMonoGroups, offset);
    message.SetUBYTE(mStereoGroups, offset + 1);
    message.SetUBYTE(mMonoFXSends, offset + 2);
    message.SetUBYTE(mStereoFXSends, offset + 3);
    message.SetUBYTE(mMonoAuxes, offset + 4);
    message.SetUBYTE(mStereoAuxes, offset + 5);
    message.SetUBYTE(mMonoMatrices, offset + 6);
    message.SetUBYTE(mStereoMatrices, offset + 7);
    message.SetUBYTE(mMainMixMode, offset + 8);
    message.SetUBYTE(BoolToUBYTE(mMainLRStereo != 0), offset + 9);
    message.SetUBYTE(mPAFLs, offset + 10);
    return static_cast<UWORD>(offset + GetPackedLength());
}

UWORD sMixerConfigurationSettings::UnpackJXNetMessage(const cJXNetMessage& message, UWORD offset)
{
    mMonoGroups = message.GetUBYTE(offset);
    mStereoGroups = message.GetUBYTE(offset + 1);
    mMonoFXSends = message.GetUBYTE(offset + 2);
    mStereoFXSends = message.GetUBYTE(offset + 3);
    mMonoAuxes = message.GetUBYTE(offset + 4);
    mStereoAuxes = message.GetUBYTE(offset + 5);
    mMonoMatrices = message.GetUBYTE(offset + 6);
    mStereoMatrices = message.GetUBYTE(offset + 7);
    mMainMixMode = message.GetUBYTE(offset + 8);
    mMainLRStereo = UBYTEToBool(message.GetUBYTE(offset + 9)) ? 1 : 0;
    mPAFLs = message.GetUBYTE(offset + 10);
    return static_cast<UWORD>(offset + GetPackedLength());
}

QIODevice& operator<<(QIODevice& device, const sMixerConfigurationSettings& settings)
{
    const char version = static_cast<char>(sMixerConfigurationSettings::STREAM_VERSION);
    device.write(&version, 1);
    QByteArray block;
    block.append(static_cast<char>(settings.mMonoGroups));
    block.append(static_cast<char>(settings.mStereoGroups));
    block.append(static_cast<char>(settings.mMonoFXSends));
    block.append(static_cast<char>(settings.mStereoFXSends));
    block.append(static_cast<char>(settings.mMonoAuxes));
    block.append(static_cast<char>(settings.mStereoAuxes));
    block.append(static_cast<char>(BoolToUBYTE(settings.mMainLRStereo != 0)));
    block.append(static_cast<char>(settings.mMainMixMode));
    block.append(static_cast<char>(settings.mStereoMatrices));
    block.append(static_cast<char>(settings.mMonoMatrices));
    block.append(static_cast<char>(settings.mPAFLs));
    if (block.size() == 11)
        block.append(static_cast<char>(sMixerConfigurationSettings::STREAM_SENTINEL));
    else
        LogError(JX_HERE, "Unexpected Mixer Configuration Data lenght: %d", block.size() - 11);
    device.write(block);
    return device;
}

QIODevice& operator>>(QIODevice& device, sMixerConfigurationSettings& settings)
{
    char version = 0;
    if (device.read(&version, 1) != 1)
    {
        LogError(JX_HERE, "Missing Mixer Configuration Settings Version");
        return device;
    }
    if (static_cast<UBYTE>(version) != sMixerConfigurationSettings::STREAM_VERSION)
    {
        LogError(JX_HERE, "Invalid Mixer Configuration Settings Version: %d", static_cast<UBYTE>(version));
        return device;
    }
    char block[12];
    const qint64 got = device.read(block, sizeof block);
    if (got != static_cast<qint64>(sizeof block))
    {
        // A truncated record is not applied in part.
        LogError(JX_HERE, "Short Mixer Configuration Data: %d", static_cast<int>(got < 0 ? 0 : got));
        return device;
    }
    const UBYTE* b = reinterpret_cast<const UBYTE*>(block);
    settings.mMonoGroups = b[0];
    settings.mStereoGroups = b[1];
    settings.mMonoFXSends = b[2];
    settings.mStereoFXSends = b[3];
    settings.mMonoAuxes = b[4];
    settings.mStereoAuxes = b[5];
    settings.mMainLRStereo = UBYTEToBool(b[6]) ? 1 : 0;
    settings.mMainMixMode = b[7];
    settings.mStereoMatrices = b[8];
    settings.mMonoMatrices = b[9];
    settings.mPAFLs = b[10];
    if (b[11] != sMixerConfigurationSettings::STREAM_SENTINEL)
        LogError(JX_HERE, "Unexpected Mixer Configuration Data sentinel: %d", b[11]);
    return device;
}
