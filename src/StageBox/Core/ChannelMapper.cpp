#include "StageBox/Core/ChannelMapper.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapperRack.h"
#include "StageBox/Core/ChannelMapperSourceListener.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
constexpr UWORD kMixKindLengths[cChannelMapperBase::MIX_KINDS] = {64, 32, 64, 32, 6, 64, 32};
constexpr ULONG kMixOutputTypes[cChannelMapperBase::MIX_KINDS] = {12, 13, 14, 15, 16, 17, 18};
constexpr UWORD kMainLinkRoutedOutputs = 306;

sAudioSource Source(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

bool IsMonoMixOutput(const sAudioSource& source)
{
    return source.mSourceType == 12 || source.mSourceType == 14 || source.mSourceType == 17;
}
} // namespace

const cChannelMapper::sListDescription& cChannelMapper::Describe(eList list)
{
    static const sListDescription kLists[LISTS] = {
        {128, M_INPUT_SOURCES, 1},
        {128, M_VIRTUAL_AND_RECORD_SOURCES, 385},
        {128, M_VIRTUAL_AND_RECORD_SOURCES, 769},
        {128, M_INSERT_A_SOURCES, 1284},
        {128, M_INSERT_B_SOURCES, 1668},
        {64, M_MIX_EXTERNAL_INPUTS + 0, 3588 + 3 * 0},
        {32, M_MIX_EXTERNAL_INPUTS + 1, 3588 + 3 * 64},
        {64, M_MIX_EXTERNAL_INPUTS + 2, 3588 + 3 * 96},
        {32, M_MIX_EXTERNAL_INPUTS + 3, 3588 + 3 * 160},
        {6, M_MIX_EXTERNAL_INPUTS + 4, 3588 + 3 * 192},
        {64, M_MIX_EXTERNAL_INPUTS + 5, 3588 + 3 * 198},
        {32, M_MIX_EXTERNAL_INPUTS + 6, 3588 + 3 * 262},
        {64, M_MIX_INSERT_RETURNS + 0, 4470 + 3 * 0},
        {32, M_MIX_INSERT_RETURNS + 1, 4470 + 3 * 64},
        {64, M_MIX_INSERT_RETURNS + 2, 4470 + 3 * 96},
        {32, M_MIX_INSERT_RETURNS + 3, 4470 + 3 * 160},
        {6, M_MIX_INSERT_RETURNS + 4, 4470 + 3 * 192},
        {64, M_MIX_INSERT_RETURNS + 5, 4470 + 3 * 198},
        {32, M_MIX_INSERT_RETURNS + 6, 4470 + 3 * 262},
        {32, M_LOCAL_OUTPUTS, 5352},
        {1, M_TALKBACK_INPUT, 5448},
        {32, M_FX_UNIT_INPUTS, 5451},
        {10, M_PAFL_SOURCES, 5547},
        {128, M_PORT_OUTPUTS + 0, 5577},
        {128, M_PORT_OUTPUTS + 1, 5577 + 384},
        {128, M_PORT_OUTPUTS + 2, 5577 + 768},
        {512, M_MAIN_LINK_OUTPUTS, 2052},
        {32, M_VQ12_OUTPUTS, 6729},
        {32, M_VQ34_OUTPUTS, 6729 + 96},
        {40, M_KU_OUTPUTS, 6921},
        {64, M_VEXOR_INPUTS, 7041},
        {4, M_AUXILIARY_SOURCES, 7233},
    };
    return kLists[list < LISTS ? list : 0];
}

UWORD cChannelMapper::GetListLength(eList list)
{
    return Describe(list).mLength;
}

sAudioSource* cChannelMapper::ListTable(eList list) const
{
    return list < LISTS ? mLists[list] : nullptr;
}

sAudioSource cChannelMapper::GetStoredSource(eList list, UWORD i) const
{
    const sAudioSource* table = ListTable(list);
    if (table == nullptr || i >= GetListLength(list))
        return sAudioSource();
    return table[i];
}

cChannelMapper::cChannelMapper(cVarlinStatusManager* locationZeroStatus, cVarlinStatusManager* const* portBStatus,
                               cNonVolatileStorageManager* storage, iChannelMapperRack* rack,
                               cStageBoxSceneSafesOrRecallFilter* updateFilters, const sMixerConfigurationSettings* mixer,
                               const sInputConfigurationSettings* input)
    : cChannelMapperBase("Channel Mapper", NUMBER_OF_PARAMETERS, true)
    , mLocationZeroStatus(locationZeroStatus)
    , mPortBStatus(portBStatus)
    , mStorage(storage)
    , mRack(rack)
    , mUpdateFilters(updateFilters)
    , mChangeFlags(STATUS_LENGTH, 0)
{
    BuildChannelMap();
    for (sPatchCoefficient& coefficient : mCoefficients)
    {
        coefficient.mCoefficient = UNITY;
        coefficient.mChanged = 1;
    }
    mCoefficients[1].mCoefficient = -UNITY;
    mCoefficientChanged = true;

    AllocateStorage(storage);
    // The polarity block follows the patch bay's own in the parameter memory, and the
    // outputs are patched below with their stored polarity.
    CreateOutputPolarity(storage);
    if (mixer != nullptr)
        mMixerConfiguration = *mixer;
    if (input != nullptr)
        mInputConfiguration = *input;

    UWORD start = 0;
    UWORD end = 0;
    std::memcpy(&start, mStartMarker, sizeof start);
    std::memcpy(&end, mEndMarker, sizeof end);
    if (start != START_MARKER || end != END_MARKER)
    {
        if (mStorage != nullptr && mOwnMemory == nullptr)
            mStorage->ValidateBBSRAMBlock(mStartMarker, START_MARKER, mEndMarker, END_MARKER);
        LoadDefaults();
        std::memcpy(mStartMarker, &START_MARKER, sizeof START_MARKER);
        std::memcpy(mEndMarker, &END_MARKER, sizeof END_MARKER);
    }
    mSoundCheckFirst = *mSoundCheckFirstStored;
    mSoundCheckEnd = *mSoundCheckLastStored;
    mRecordOutputSet = *mSoundCheckDevice;
    std::memcpy(&mSoundCheckMode, mSoundCheckModeStored, sizeof mSoundCheckMode);

    PatchFromStorage();
    mTracking = false;
    std::fill(mChangeFlags.begin(), mChangeFlags.end(), 0);
    // The first ticks run one switching cycle on every mix, so each takes its feed quietly.
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        ScheduleSwitching(mix);
}

cChannelMapper::~cChannelMapper()
{
    // The polarity object calls back into the patch bay, so it goes first.
    mOutputPolarity.reset();
    UnregisterNetworkObject();
}

void cChannelMapper::AllocateStorage(cNonVolatileStorageManager* storage)
{
    // The block's items in the order the parameter memory keeps them.
    struct sItem
    {
        void** mTarget;
        size_t mSize;
    };
    void* start = nullptr;
    void* end = nullptr;
    void* talkbackFlags = nullptr;
    void* generatorFlags = nullptr;
    void* device = nullptr;
    void* virtualEnables = nullptr;
    void* recordEnables = nullptr;
    void* first = nullptr;
    void* last = nullptr;
    void* mode = nullptr;
    void* lists[LISTS] = {};
    constexpr size_t kSource = sizeof(sAudioSource);
    std::vector<sItem> items = {
        {&start, 2},
        {&lists[LIST_INPUTS], 128 * kSource},
        {&lists[LIST_VIRTUAL], 128 * kSource},
        {&lists[LIST_INSERT_A], 128 * kSource},
        {&lists[LIST_INSERT_B], 128 * kSource},
    };
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        items.push_back({&lists[LIST_MIX_EXTERNAL + k], kMixKindLengths[k] * kSource});
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        items.push_back({&lists[LIST_MIX_INSERT + k], kMixKindLengths[k] * kSource});
    items.push_back({&lists[LIST_LOCAL_OUTPUTS], 32 * kSource});
    items.push_back({&lists[LIST_TALKBACK_INPUT], kSource});
    items.push_back({&lists[LIST_FX_INPUTS], 32 * kSource});
    items.push_back({&lists[LIST_PAFL], 10 * kSource});
    for (UBYTE slot = 0; slot < 3; ++slot)
        items.push_back({&lists[LIST_PORT_OUTPUTS + slot], 128 * kSource});
    items.push_back({&lists[LIST_MAIN_LINK_OUTPUTS], 512 * kSource});
    items.push_back({&lists[LIST_VQ12_OUTPUTS], 32 * kSource});
    items.push_back({&lists[LIST_VQ34_OUTPUTS], 32 * kSource});
    items.push_back({&lists[LIST_KU_OUTPUTS], 40 * kSource});
    items.push_back({&talkbackFlags, 64});
    items.push_back({&generatorFlags, 64});
    items.push_back({&lists[LIST_RECORD], 128 * kSource});
    items.push_back({&device, 1});
    items.push_back({&virtualEnables, 128});
    items.push_back({&recordEnables, 128});
    items.push_back({&first, 1});
    items.push_back({&last, 1});
    items.push_back({&mode, 4});
    items.push_back({&lists[LIST_VEXOR_INPUTS], 64 * kSource});
    items.push_back({&lists[LIST_AUXILIARY], 4 * kSource});
    items.push_back({&end, 2});

    bool aligned = storage != nullptr;
    if (storage != nullptr)
    {
        for (const sItem& item : items)
            *item.mTarget = storage->AllocateBBSRAM(item.mSize, "Channel Mapper");
        for (void* list : lists)
            aligned = aligned && reinterpret_cast<uintptr_t>(list) % alignof(sAudioSource) == 0;
        if (!aligned)
            LogError(JX_HERE, "Channel Mapper storage is not aligned; the patch is kept in memory only");
    }
    if (!aligned)
    {
        // Laid out like the stored block, with every item aligned.
        size_t total = 0;
        for (const sItem& item : items)
            total += (item.mSize + 7) & ~static_cast<size_t>(7);
        mOwnMemory.reset(new UBYTE[total]());
        size_t offset = 0;
        for (const sItem& item : items)
        {
            *item.mTarget = mOwnMemory.get() + offset;
            offset += (item.mSize + 7) & ~static_cast<size_t>(7);
        }
    }
    mStartMarker = static_cast<UWORD*>(start);
    mEndMarker = static_cast<UWORD*>(end);
    for (int l = 0; l < LISTS; ++l)
        mLists[l] = static_cast<sAudioSource*>(lists[l]);
    mTalkbackFlags = static_cast<UBYTE*>(talkbackFlags);
    mSignalGeneratorFlags = static_cast<UBYTE*>(generatorFlags);
    mSoundCheckDevice = static_cast<UBYTE*>(device);
    mVirtualEnables = static_cast<UBYTE*>(virtualEnables);
    mRecordEnables = static_cast<UBYTE*>(recordEnables);
    mSoundCheckFirstStored = static_cast<UBYTE*>(first);
    mSoundCheckLastStored = static_cast<UBYTE*>(last);
    mSoundCheckModeStored = static_cast<UBYTE*>(mode);

    mInputSources = mLists[LIST_INPUTS];
    mVirtualSoundCheckSources = mLists[LIST_VIRTUAL];
    mInputInsertASources = mLists[LIST_INSERT_A];
    mInputInsertBSources = mLists[LIST_INSERT_B];
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
    {
        mExternalSources[k] = mLists[LIST_MIX_EXTERNAL + k];
        mInsertASources[k] = mLists[LIST_MIX_INSERT + k];
    }
    mRecordRouting = mLists[LIST_RECORD];
    mPlaybackEnabled = mVirtualEnables;
    mRecordEnabled = mRecordEnables;
}

void cChannelMapper::LoadDefaults()
{
    for (int l = 0; l < LISTS; ++l)
        for (UWORD i = 0; i < GetListLength(static_cast<eList>(l)); ++i)
            mLists[l][i] = sAudioSource();
    for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
    {
        mLists[LIST_INPUTS][c] = Source(0, static_cast<UWORD>(c & 63));
        mLists[LIST_VIRTUAL][c] = Source(SOUND_CHECK_SOCKET, c);
        mLists[LIST_RECORD][c] = Source(40, c);
        mVirtualEnables[c] = 1;
        mRecordEnables[c] = 1;
    }
    *mSoundCheckDevice = 3;
    *mSoundCheckFirstStored = 0;
    *mSoundCheckLastStored = INPUT_CHANNELS;
    const UBYTE mixes = mMixerConfiguration.GetTotalNumberOfMixChannels();
    for (UBYTE i = 0; i < 32 && i < mixes; ++i)
    {
        ULONG type = sAudioSource::NONE;
        switch (mMixerConfiguration.GetChannelStripTypeFromMixNumber(i))
        {
        case CHANNEL_STRIP_MONO_GROUP: type = 12; break;
        case CHANNEL_STRIP_STEREO_GROUP: type = 13; break;
        case CHANNEL_STRIP_MONO_AUX: type = 14; break;
        case CHANNEL_STRIP_STEREO_AUX: type = 15; break;
        case CHANNEL_STRIP_MAIN: type = 16; break;
        case CHANNEL_STRIP_MONO_MATRIX: type = 17; break;
        case CHANNEL_STRIP_STEREO_MATRIX: type = 18; break;
        case CHANNEL_STRIP_MONO_MONITOR: type = 30; break;
        case CHANNEL_STRIP_STEREO_MONITOR: type = 33; break;
        default: break;
        }
        if (type == sAudioSource::NONE)
            continue;
        UWORD number = mMixerConfiguration.GetChannelNumberFromMixNumber(i);
        if (mMixerConfiguration.IsMixNumberStereo(i))
            number = static_cast<UWORD>(2 * number + (i & 1));
        mLists[LIST_LOCAL_OUTPUTS][i] = Source(type, number);
    }
    for (UBYTE i = 0; i < 32; ++i)
        mLists[LIST_FX_INPUTS][i] = Source(29, static_cast<UWORD>(i >> 1));
    mLists[LIST_MAIN_LINK_OUTPUTS][14] = Source(19, 0);
    mLists[LIST_MAIN_LINK_OUTPUTS][15] = Source(19, 1);
    for (UBYTE i = 0; i < 4; ++i)
        mLists[LIST_AUXILIARY][i] = Source(0, i);
    std::memset(mTalkbackFlags, 0, MIX_CHANNELS);
    std::memset(mSignalGeneratorFlags, 0, MIX_CHANNELS);
}

void cChannelMapper::PatchFromStorage()
{
    const eList order[] = {LIST_INPUTS, LIST_INSERT_A, LIST_INSERT_B, LIST_LOCAL_OUTPUTS,
                           LIST_PORT_OUTPUTS, static_cast<eList>(LIST_PORT_OUTPUTS + 1),
                           static_cast<eList>(LIST_PORT_OUTPUTS + 2), LIST_MAIN_LINK_OUTPUTS, LIST_VQ12_OUTPUTS,
                           LIST_VQ34_OUTPUTS, LIST_KU_OUTPUTS};
    for (eList list : order)
        for (UWORD i = 0; i < GetListLength(list); ++i)
            ApplyEntry(list, i);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < kMixKindLengths[k]; ++j)
            ApplyMixExternal(k, j);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < kMixKindLengths[k]; ++j)
            ApplyMixInsert(k, j);
    for (UWORD i = 0; i < 32; ++i)
        ApplyFXInput(i);
    ConfigureFixedRoutes();
    ApplyEntry(LIST_TALKBACK_INPUT, 0);
    EvaluateFXUnitFlags();
    ApplyEntry(LIST_PAFL, 0);
    ApplyEntry(LIST_PAFL, 1);
    for (UWORD i = 0; i < VEXOR_UNITS; ++i)
        ApplyEntry(LIST_VEXOR_INPUTS, i);
    // The auxiliary ports are routed from storage as well, so that they carry after a
    // restart what they carried before it.
    for (UWORD i = 0; i < 4; ++i)
        ApplyEntry(LIST_AUXILIARY, i);
}

void cChannelMapper::ActionTick()
{
    FeedActionTick();
}

// ---- Routing of the stored groups ----

UBYTE cChannelMapper::MixKindCount(UBYTE kind) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    switch (kind)
    {
    case KIND_MONO_GROUP: return c.mMonoGroups;
    case KIND_STEREO_GROUP: return c.mStereoGroups;
    case KIND_MONO_AUX: return c.mMonoAuxes;
    case KIND_STEREO_AUX: return c.mStereoAuxes;
    case KIND_MAIN: return c.GetNumberOfMainMixChannels();
    case KIND_MONO_MATRIX: return c.mMonoMatrices;
    case KIND_STEREO_MATRIX: return c.mStereoMatrices;
    default: return 0;
    }
}

bool cChannelMapper::IsStereoKind(UBYTE kind)
{
    return kind == KIND_STEREO_GROUP || kind == KIND_STEREO_AUX || kind == KIND_STEREO_MATRIX;
}

UBYTE cChannelMapper::MixNumber(UBYTE kind, UWORD j) const
{
    const UWORD number = static_cast<UWORD>(IsStereoKind(kind) ? 2 * j : j);
    return GetNumberOfMixChannel(Source(kMixOutputTypes[kind], number));
}

bool cChannelMapper::IsInsertSend(const sAudioSource& source) const
{
    return source.mSourceType == 8 || source.mSourceType == 9 ||
           (source.mSourceType >= 21 && source.mSourceType <= 27);
}

bool cChannelMapper::IsOutputInverted(eList list, UWORD i) const
{
    if (mOutputPolarity == nullptr || i > 0xFF)
        return false;
    const UBYTE output = static_cast<UBYTE>(i);
    if (list >= LIST_PORT_OUTPUTS && list < LIST_PORT_OUTPUTS + 3)
        return mOutputPolarity->IsPortInverted(static_cast<UBYTE>(list - LIST_PORT_OUTPUTS), output);
    switch (list)
    {
    case LIST_LOCAL_OUTPUTS: return mOutputPolarity->IsLocalInverted(output);
    case LIST_VQ12_OUTPUTS: return mOutputPolarity->IsVQ12Inverted(output);
    case LIST_VQ34_OUTPUTS: return mOutputPolarity->IsVQ34Inverted(output);
    default: return false;
    }
}

void cChannelMapper::ApplyOutput(UBYTE port, UWORD sinkOffset, const sAudioSource& source, bool inverted)
{
    ConfigurePatchBay(source, static_cast<UWORD>(GetChannelMapIndex(static_cast<eChannelMapperPorts>(port)) + sinkOffset),
                      0, inverted);
}

void cChannelMapper::ReapplyInputChannel(UBYTE channel)
{
    if (channel >= INPUT_CHANNELS)
        return;
    const sAudioSource& source =
        IsVirtualSoundCheckPlayback(channel) ? mLists[LIST_VIRTUAL][channel] : mLists[LIST_INPUTS][channel];
    ApplyOutput(PORT_INPUT_PROCESSING, static_cast<UWORD>(128 + channel), source, false);
}

void cChannelMapper::ApplyPortOutput(UBYTE slot, UWORD i)
{
    if (slot >= 3 || i >= 128)
        return;
    const UBYTE port = static_cast<UBYTE>(PORT_IO_1 + slot);
    if (*mSoundCheckDevice == slot && IsVirtualSoundCheckRecord(static_cast<UBYTE>(i)))
        ApplyOutput(port, i, GetVirtualSoundCheckRecordSource(static_cast<UBYTE>(i)), false);
    else
        ApplyOutput(port, i, mLists[LIST_PORT_OUTPUTS + slot][i],
                    IsOutputInverted(static_cast<eList>(LIST_PORT_OUTPUTS + slot), i));
}

void cChannelMapper::ApplyMainLinkOutput(UWORD i)
{
    if (i >= kMainLinkRoutedOutputs)
        return;
    // Outputs 48..175 and 176..303 are the sound check's two record banks.
    UBYTE bank = 0xFF;
    UWORD record = 0;
    if (i >= 48 && i < 176)
    {
        bank = 3;
        record = static_cast<UWORD>(i - 48);
    }
    else if (i >= 176 && i < 304)
    {
        bank = 4;
        record = static_cast<UWORD>(i - 176);
    }
    if (bank != 0xFF && *mSoundCheckDevice == bank && IsVirtualSoundCheckRecord(static_cast<UBYTE>(record)))
        ApplyOutput(PORT_MAIN_VEXALINK, i, GetVirtualSoundCheckRecordSource(static_cast<UBYTE>(record)), false);
    else
        ApplyOutput(PORT_MAIN_VEXALINK, i, mLists[LIST_MAIN_LINK_OUTPUTS][i], false);
}

void cChannelMapper::ReapplyRecordCapableOutputs()
{
    for (UBYTE slot = 0; slot < 3; ++slot)
        for (UWORD i = 0; i < 128; ++i)
            ApplyPortOutput(slot, i);
    for (UWORD i = 0; i < kMainLinkRoutedOutputs; ++i)
        ApplyMainLinkOutput(i);
}

void cChannelMapper::ApplyMixExternalSink(UBYTE mix, const sAudioSource& stored, bool rightLeg)
{
    if (mix >= MIX_CHANNELS)
        return;
    const UWORD sink = static_cast<UWORD>(GetChannelMapIndex(PORT_MIX_PROCESSING) + 64 + mix);
    if (mTalkbackActive && mTalkbackFlags[mix] != 0)
        ConfigurePatchBay(Source(37, 8), sink, 0, false);
    else if (mSignalGeneratorFlags[mix] != 0)
        ConfigurePatchBay(Source(37, 9), sink, 0, false);
    else
        ConfigurePatchBay(stored, sink, static_cast<UBYTE>(rightLeg && !IsMonoMixOutput(stored) ? 1 : 0), false);
}

void cChannelMapper::ApplyMixExternal(UBYTE kind, UWORD j)
{
    if (kind >= MIX_KINDS || j >= MixKindCount(kind))
        return;
    const UBYTE mix = MixNumber(kind, j);
    const sAudioSource& stored = mLists[LIST_MIX_EXTERNAL + kind][j];
    ApplyMixExternalSink(mix, stored, false);
    if (IsStereoKind(kind))
        ApplyMixExternalSink(static_cast<UBYTE>(mix + 1), stored, true);
}

void cChannelMapper::ReapplyMixExternalInput(UBYTE mix)
{
    for (UBYTE kind = 0; kind < MIX_KINDS; ++kind)
    {
        for (UWORD j = 0; j < MixKindCount(kind); ++j)
        {
            const UBYTE first = MixNumber(kind, j);
            if (first == mix || (IsStereoKind(kind) && first + 1 == mix))
            {
                ApplyMixExternalSink(mix, mLists[LIST_MIX_EXTERNAL + kind][j], first != mix);
                return;
            }
        }
    }
    // A mix without an external input of its own can still carry talkback or the generator.
    ApplyMixExternalSink(mix, sAudioSource(), false);
}

void cChannelMapper::ApplyMixInsert(UBYTE kind, UWORD j)
{
    if (kind >= MIX_KINDS || j >= MixKindCount(kind))
        return;
    const UBYTE mix = MixNumber(kind, j);
    const sAudioSource& stored = mLists[LIST_MIX_INSERT + kind][j];
    const UWORD sink = static_cast<UWORD>(GetChannelMapIndex(PORT_MIX_PROCESSING) + 192 + mix);
    ConfigurePatchBay(stored, sink, 0, false);
    if (IsStereoKind(kind))
        ConfigurePatchBay(stored, static_cast<UWORD>(sink + 1), 1, false);
}

void cChannelMapper::ApplyFXInput(UWORD i)
{
    if (i >= 32)
        return;
    const sAudioSource& source = mLists[LIST_FX_INPUTS][i];
    const UWORD sink = static_cast<UWORD>(GetChannelMapIndex(PORT_FX) + i);
    if (source.mSourceType != 29)
    {
        ConfigurePatchBay(source, sink, 0, false);
        return;
    }
    const UWORD unit = static_cast<UWORD>(i >> 1);
    if (unit < mMixerConfiguration.mMonoFXSends)
        ConfigurePatchBay(source, sink, 0, false);
    else if (unit < mMixerConfiguration.mMonoFXSends + mMixerConfiguration.mStereoFXSends)
        ConfigurePatchBay(source, sink, static_cast<UBYTE>(i & 1), false);
    else
        ConfigurePatchBay(sAudioSource(), sink, 0, false);
}

void cChannelMapper::ApplyEntry(eList list, UWORD i)
{
    if (list >= LISTS || i >= GetListLength(list))
        return;
    const sAudioSource& source = mLists[list][i];
    if (list >= LIST_MIX_EXTERNAL && list < LIST_MIX_EXTERNAL + MIX_KINDS)
    {
        ApplyMixExternal(static_cast<UBYTE>(list - LIST_MIX_EXTERNAL), i);
        return;
    }
    if (list >= LIST_MIX_INSERT && list < LIST_MIX_INSERT + MIX_KINDS)
    {
        ApplyMixInsert(static_cast<UBYTE>(list - LIST_MIX_INSERT), i);
        return;
    }
    if (list >= LIST_PORT_OUTPUTS && list < LIST_PORT_OUTPUTS + 3)
    {
        ApplyPortOutput(static_cast<UBYTE>(list - LIST_PORT_OUTPUTS), i);
        return;
    }
    switch (list)
    {
    case LIST_INPUTS:
    case LIST_VIRTUAL: ReapplyInputChannel(static_cast<UBYTE>(i)); break;
    case LIST_RECORD:
        if (*mSoundCheckDevice < 3)
            ApplyPortOutput(*mSoundCheckDevice, i);
        else if (*mSoundCheckDevice == 3)
            ApplyMainLinkOutput(static_cast<UWORD>(48 + i));
        else if (*mSoundCheckDevice == 4)
            ApplyMainLinkOutput(static_cast<UWORD>(176 + i));
        break;
    case LIST_INSERT_A: ApplyOutput(PORT_INPUT_PROCESSING, static_cast<UWORD>(512 + i), source, false); break;
    case LIST_INSERT_B: ApplyOutput(PORT_INPUT_PROCESSING, static_cast<UWORD>(896 + i), source, false); break;
    case LIST_LOCAL_OUTPUTS: ApplyOutput(PORT_LOCAL, i, source, IsOutputInverted(list, i)); break;
    case LIST_TALKBACK_INPUT: ApplyOutput(PORT_MONITOR, 8, source, false); break;
    case LIST_FX_INPUTS: ApplyFXInput(i); break;
    case LIST_PAFL:
        // Only the first two PAFL sources have sinks; each feeds both of its pair's inputs.
        if (i < 2)
        {
            const UWORD sink = static_cast<UWORD>(i == 0 ? 2 : 6);
            ApplyOutput(PORT_MONITOR, sink, source, false);
            ApplyOutput(PORT_MONITOR, static_cast<UWORD>(sink + 1), source, false);
        }
        break;
    case LIST_MAIN_LINK_OUTPUTS: ApplyMainLinkOutput(i); break;
    case LIST_VQ12_OUTPUTS: ApplyOutput(PORT_EXPANDER, i, source, IsOutputInverted(list, i)); break;
    case LIST_VQ34_OUTPUTS: ApplyOutput(PORT_EXPANDER, static_cast<UWORD>(32 + i), source, IsOutputInverted(list, i)); break;
    case LIST_KU_OUTPUTS: ApplyOutput(PORT_EXPANDER, static_cast<UWORD>(148 + i), source, false); break;
    case LIST_VEXOR_INPUTS: ApplyOutput(PORT_VEXOR, i, source, false); break;
    case LIST_AUXILIARY: ApplyOutput(PORT_AUXILIARY, i, source, false); break;
    default: break;
    }
}

void cChannelMapper::NewLocalPolarity(UBYTE output)
{
    ApplyEntry(LIST_LOCAL_OUTPUTS, output);
}

void cChannelMapper::NewVQ12Polarity(UBYTE output)
{
    ApplyEntry(LIST_VQ12_OUTPUTS, output);
}

void cChannelMapper::NewVQ34Polarity(UBYTE output)
{
    ApplyEntry(LIST_VQ34_OUTPUTS, output);
}

void cChannelMapper::NewVarlinPortBPolarity(UBYTE slot, UBYTE output)
{
    if (slot >= 3)
    {
        LogError(JX_HERE, "Unhandled Port B Slot Index %d", slot);
        return;
    }
    ApplyPortOutput(slot, output);
}

// ---- Taking lists ----

sAudioSource cChannelMapper::ReadSource(const cJXNetMessage& message, UWORD offset)
{
    return Source(message.GetUBYTE(offset), message.GetUWORD(static_cast<UWORD>(offset + 1)));
}

void cChannelMapper::WriteSource(UBYTE* out, const sAudioSource& source)
{
    out[0] = static_cast<UBYTE>(source.mSourceType);
    out[1] = static_cast<UBYTE>(source.mSourceNumber >> 8);
    out[2] = static_cast<UBYTE>(source.mSourceNumber);
}

UWORD cChannelMapper::StatusOffset(eList list, UWORD i) const
{
    return static_cast<UWORD>(Describe(list).mStatusOffset + 3 * i);
}

void cChannelMapper::MarkChanged(UWORD statusOffset)
{
    if (statusOffset < mChangeFlags.size())
        mChangeFlags[statusOffset] = 1;
}

bool cChannelMapper::TakeEntry(eList list, UWORD i, const sAudioSource& source, bool status)
{
    if (list >= LISTS || i >= GetListLength(list))
        return false;
    sAudioSource* table = mLists[list];
    if (table[i] == source)
        return false;
    const bool outputs = list == LIST_LOCAL_OUTPUTS || (list >= LIST_PORT_OUTPUTS && list <= LIST_KU_OUTPUTS);
    const bool insertGuarded = outputs || list == LIST_INSERT_A || list == LIST_INSERT_B || list == LIST_FX_INPUTS ||
                               list == LIST_VEXOR_INPUTS || list == LIST_AUXILIARY;
    // With inserts safe a recall must not take an insert's send or return apart.
    if (status && !mForced && mSceneSafes[1] != 0 && insertGuarded && (IsInsertSend(table[i]) || IsInsertSend(source)))
        return false;

    const bool mixExternal = list >= LIST_MIX_EXTERNAL && list < LIST_MIX_EXTERNAL + MIX_KINDS;
    const bool mixInsert = list >= LIST_MIX_INSERT && list < LIST_MIX_INSERT + MIX_KINDS;
    const UBYTE kind = static_cast<UBYTE>(mixExternal ? list - LIST_MIX_EXTERNAL : list - LIST_MIX_INSERT);
    const bool counted = (mixExternal || mixInsert) && i < MixKindCount(kind);
    const UBYTE mix = counted ? MixNumber(kind, i) : 0;
    const bool stereo = counted && IsStereoKind(kind);

    if (list == LIST_INPUTS || (list == LIST_VIRTUAL && IsVirtualSoundCheckPlayback(static_cast<UBYTE>(i))))
        InputPreAmpAssignment(static_cast<UBYTE>(i), true);
    if (mSourceChangeListener != nullptr)
    {
        if (mixExternal && counted)
        {
            mSourceChangeListener->CreateMixPreAmpAssignment(mix, true);
            if (stereo)
                mSourceChangeListener->CreateMixPreAmpAssignment(static_cast<UBYTE>(mix + 1), true);
        }
    }
    table[i] = source;
    MarkChanged(StatusOffset(list, i));
    if (list == LIST_INPUTS || list == LIST_VIRTUAL)
        InputPreAmpAssignment(static_cast<UBYTE>(i), false);
    if (mSourceChangeListener != nullptr)
    {
        if (mixExternal && counted)
        {
            mSourceChangeListener->CreateMixPreAmpAssignment(mix, false);
            if (stereo)
                mSourceChangeListener->CreateMixPreAmpAssignment(static_cast<UBYTE>(mix + 1), false);
        }
    }
    if (mixInsert && counted)
    {
        ReportInsert(list, i);
        MakeZerodBLinks(source);
        if (stereo)
            MakeZerodBLinks(Source(source.mSourceType, static_cast<UWORD>(source.mSourceNumber + 1)));
    }
    // The FX inputs are routed together once the whole list is in: the send rule depends on
    // the unit.
    if (list != LIST_FX_INPUTS)
        ApplyEntry(list, i);
    return true;
}

bool cChannelMapper::TakeList(eList list, const cJXNetMessage& message, UWORD offset, bool status)
{
    bool changed = false;
    for (UWORD i = 0; i < GetListLength(list); ++i)
    {
        // The surface's headphone outputs follow its PAFL selection, and the rest of the list
        // has no sockets.
        if (list == LIST_MAIN_LINK_OUTPUTS && (i == 14 || i == 15 || i >= kMainLinkRoutedOutputs))
            continue;
        if (TakeEntry(list, i, ReadSource(message, static_cast<UWORD>(offset + 3 * i)), status))
            changed = true;
    }
    if (list == LIST_FX_INPUTS && changed)
        for (UWORD i = 0; i < 32; ++i)
            ApplyFXInput(i);
    if ((list == LIST_INSERT_A || list == LIST_INSERT_B) && changed)
        AfterInsertReturnsChanged(list);
    if (list == LIST_INPUTS && changed && mSoundCheckMode == SOUND_CHECK_RECORD)
        ReapplyRecordCapableOutputs();
    return changed;
}

void cChannelMapper::ReportInsert(eList list, UWORD i)
{
    if (mRack == nullptr || list >= LISTS || i >= GetListLength(list))
        return;
    const sAudioSource& source = mLists[list][i];
    const bool assigned = source.mSourceType != sAudioSource::NONE;
    const bool internal = source.mSourceType == 28 || source.mSourceType == 39;
    if (list == LIST_INSERT_A)
        mRack->SetInputInsertAAssignment(static_cast<UBYTE>(i), assigned, internal);
    else if (list == LIST_INSERT_B)
        mRack->SetInputInsertBAssignment(static_cast<UBYTE>(i), assigned, internal);
    else if (list >= LIST_MIX_INSERT && list < LIST_MIX_INSERT + MIX_KINDS)
    {
        const UBYTE kind = static_cast<UBYTE>(list - LIST_MIX_INSERT);
        if (i >= MixKindCount(kind))
            return;
        const UBYTE mix = MixNumber(kind, i);
        mRack->SetMixInsertAssignment(mix, assigned, internal);
        if (IsStereoKind(kind))
            mRack->SetMixInsertAssignment(static_cast<UBYTE>(mix + 1), assigned, internal);
    }
}

void cChannelMapper::AfterInsertReturnsChanged(eList list)
{
    for (UWORD c = 0; c < INPUT_CHANNELS; ++c)
    {
        ReportInsert(list, c);
        if (mLists[list][c].mSourceType != sAudioSource::NONE)
            MakeZerodBLinks(mLists[list][c]);
    }
}

void cChannelMapper::MakeZerodBLinks(const sAudioSource& source)
{
    char name[64] = {};
    const UWORD n = source.mSourceNumber;
    switch (source.mSourceType)
    {
    case 0:
        if (n >= 64)
            return;
        std::snprintf(name, sizeof name, "StageBox Analogue Input, Number %02d", n + 1);
        break;
    case 5:
    case 6:
        if (n >= 32)
            return;
        std::snprintf(name, sizeof name, "StageBox Varlin Analogue Input, Number %02d",
                      n + (source.mSourceType == 5 ? 1 : 33));
        break;
    case 2:
    case 3:
    case 4:
    {
        if (n >= 128)
            return;
        static const char* const kSlots[3] = {"StageBox Port B Varlin Analogue Input, Slot 1, Number %02d",
                                              "StageBox Port B Varlin Analogue Input, Slot 2 Number %02d",
                                              "StageBox Port B Varlin Analogue Input, Slot 3, Number %02d"};
        std::snprintf(name, sizeof name, kSlots[source.mSourceType - 2], n + 1);
        break;
    }
    default: return;
    }
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
        return;
    // Linked and unlinked at once: the socket takes the zero-dB settings and keeps its own
    // afterwards.
    static const UWORD kLinks[3][2] = {{4096, 4097}, {4097, 4099}, {4098, 4100}};
    for (bool remove : {false, true})
        for (const auto& link : kLinks)
            builder->AddLinkCommandToList("Zero dB Mic-Pre", link[0], name, link[1], false, remove, true);
}

void cChannelMapper::EvaluateFXUnitFlags()
{
    for (UBYTE u = 0; u < FX_UNITS; ++u)
    {
        const sAudioSource& left = mLists[LIST_FX_INPUTS][2 * u];
        mFXReturns[u] = !IsInsertSend(left);
        mFXFedBySend[u] = left.mSourceType == 29;
        mFXInsert[u] = IsInsertSend(left);
    }
    // A unit whose output is patched back into an input is used in line, not as a return.
    auto clearReturn = [this](const sAudioSource& source) {
        if (source.mSourceType == 28 && (source.mSourceNumber >> 1) < FX_UNITS)
            mFXReturns[source.mSourceNumber >> 1] = false;
    };
    for (UWORD c = 0; c < INPUT_CHANNELS; ++c)
        clearReturn(mLists[LIST_INPUTS][c]);
    for (UWORD i = 0; i < 32; ++i)
        clearReturn(mLists[LIST_FX_INPUTS][i]);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < kMixKindLengths[k]; ++j)
            clearReturn(mLists[LIST_MIX_EXTERNAL + k][j]);
    for (UBYTE u = 0; u < FX_UNITS; ++u)
    {
        if (mRack != nullptr)
        {
            mRack->SetFXReturnActive(u, mFXReturns[u]);
            mRack->SetFXSendActive(u, mFXFedBySend[u]);
            mRack->SetFXUnitInsert(u, mFXInsert[u]);
        }
        SendUBYTE(static_cast<UWORD>(M_FX_RETURNS + u), mFXReturns[u] ? 1 : 0);
        SendUBYTE(static_cast<UWORD>(M_FX_FED_BY_SEND + u), mFXFedBySend[u] ? 1 : 0);
    }
}

void cChannelMapper::SendUBYTE(UWORD method, UBYTE value)
{
    cJXNetMessage message(1);
    message.mSource = mHandle;
    message.mMethod = method;
    message.SetUBYTE(value, 0);
    SendToInformList(message);
}

void cChannelMapper::SendList(eList list)
{
    if (list == LIST_VIRTUAL || list == LIST_RECORD)
    {
        cJXNetMessage message(2 * 3 * INPUT_CHANNELS);
        message.mSource = mHandle;
        message.mMethod = M_VIRTUAL_AND_RECORD_SOURCES;
        for (UWORD i = 0; i < INPUT_CHANNELS; ++i)
        {
            WriteSource(message.GetPointer(static_cast<UWORD>(3 * i)), mLists[LIST_VIRTUAL][i]);
            WriteSource(message.GetPointer(static_cast<UWORD>(3 * (INPUT_CHANNELS + i))), mLists[LIST_RECORD][i]);
        }
        SendToInformList(message);
        return;
    }
    const UWORD length = GetListLength(list);
    cJXNetMessage message(static_cast<UWORD>(3 * length));
    message.mSource = mHandle;
    message.mMethod = Describe(list).mMethod;
    for (UWORD i = 0; i < length; ++i)
        WriteSource(message.GetPointer(static_cast<UWORD>(3 * i)), mLists[list][i]);
    SendToInformList(message);
}

void cChannelMapper::TakeHeadphonePAFL(const cJXNetMessage& message)
{
    const UBYTE connection = message.GetUBYTE(0);
    const UBYTE pafl = message.GetUBYTE(1);
    eList list = LIST_MAIN_LINK_OUTPUTS;
    switch (connection)
    {
    case 0: return;
    case 1: list = LIST_MAIN_LINK_OUTPUTS; break;
    case 2: case 3: case 4: list = static_cast<eList>(LIST_PORT_OUTPUTS + connection - 2); break;
    default:
        LogError(JX_HERE, "Invalid VexalinkConnection = %d", connection);
        return;
    }
    for (UWORD leg = 0; leg < 2; ++leg)
    {
        mLists[list][14 + leg] = Source(19, static_cast<UWORD>(2 * pafl + leg));
        MarkChanged(StatusOffset(list, static_cast<UWORD>(14 + leg)));
        ApplyEntry(list, static_cast<UWORD>(14 + leg));
    }
}

bool cChannelMapper::HandleListMethod(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The list whose parameter this is; 4097 carries the virtual and the record lists together.
    eList list = LISTS;
    for (int l = 0; l < LISTS && list == LISTS; ++l)
        if (Describe(static_cast<eList>(l)).mMethod == method)
            list = static_cast<eList>(l);
    if (list == LISTS)
        return false;

    const UWORD entries = static_cast<UWORD>(list == LIST_VIRTUAL ? 2 * INPUT_CHANNELS : GetListLength(list));
    if (message.mLength < 3 * entries)
    {
        LogError(JX_HERE, "Channel Mapper list too short, method %d, length %d", method, message.mLength);
        return true;
    }
    if (list == LIST_VIRTUAL)
    {
        TakeList(LIST_VIRTUAL, message, 0, false);
        TakeList(LIST_RECORD, message, 3 * INPUT_CHANNELS, false);
        // Every record output follows its (possibly unchanged) source on the current device.
        for (UWORD i = 0; i < INPUT_CHANNELS; ++i)
            ApplyEntry(LIST_RECORD, i);
    }
    else if (list == LIST_TALKBACK_INPUT)
    {
        TakeEntry(list, 0, ReadSource(message, 0), false);
        ApplyEntry(list, 0);
    }
    else if (list == LIST_PAFL)
    {
        TakeList(list, message, 0, false);
        ApplyEntry(list, 0);
        ApplyEntry(list, 1);
    }
    else
    {
        TakeList(list, message, 0, false);
    }
    const bool reevaluate = method == M_INPUT_SOURCES || (method >= M_LOCAL_OUTPUTS && method <= M_VQ34_OUTPUTS) ||
                            (method >= M_MIX_EXTERNAL_INPUTS && method <= M_FX_UNIT_INPUTS);
    if (reevaluate)
        EvaluateFXUnitFlags();
    SendToInformList(message);
    return true;
}

void cChannelMapper::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, true);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (mSceneSafes[0] != 0 && mSceneSafes[1] != 0 && mSceneSafes[2] != 0 && mSceneSafes[3] != 0)
            return;
        SetStatus(message, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Channel Mapper tracking message too short");
            return;
        }
        mTracking = message.GetUBYTE(0) != 0;
        std::fill(mChangeFlags.begin(), mChangeFlags.end(), 0);
        return;
    case M_HEADPHONE_PAFL:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "Channel Mapper headphone PAFL message too short");
            return;
        }
        TakeHeadphonePAFL(message);
        return;
    default:
        break;
    }
    if (HandleFeedMessage(message))
        return;
    if (message.mMethod >= M_FX_RETURNS && message.mMethod < M_FX_FED_BY_SEND + FX_UNITS)
        return;
    if (HandleListMethod(message))
        return;
    cChannelMapperBase::EntrypointMessage(message);
}

void cChannelMapper::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    auto replyList = [&](eList list) {
        const bool both = list == LIST_VIRTUAL;
        const UWORD length = GetListLength(list);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mMethod = destinationMethod;
        mReplyMessage.SetLength(static_cast<UWORD>(3 * length * (both ? 2 : 1)));
        for (UWORD i = 0; i < length; ++i)
        {
            WriteSource(mReplyMessage.GetPointer(static_cast<UWORD>(3 * i)), mLists[list][i]);
            if (both)
                WriteSource(mReplyMessage.GetPointer(static_cast<UWORD>(3 * (length + i))), mLists[LIST_RECORD][i]);
        }
        Send(mReplyMessage);
    };
    if (UpdateNewFeedObject(connectionId, handle, destinationMethod, sourceMethod))
        return;
    const UWORD m = sourceMethod;
    if (m == M_INPUT_SOURCES) replyList(LIST_INPUTS);
    else if (m == M_VIRTUAL_AND_RECORD_SOURCES) replyList(LIST_VIRTUAL);
    else if (m == M_LOCAL_OUTPUTS) replyList(LIST_LOCAL_OUTPUTS);
    else if (m == M_INSERT_A_SOURCES) replyList(LIST_INSERT_A);
    else if (m == M_INSERT_B_SOURCES) replyList(LIST_INSERT_B);
    else if (m >= M_PORT_OUTPUTS && m < M_PORT_OUTPUTS + 3) replyList(static_cast<eList>(LIST_PORT_OUTPUTS + m - M_PORT_OUTPUTS));
    else if (m == M_MAIN_LINK_OUTPUTS) replyList(LIST_MAIN_LINK_OUTPUTS);
    else if (m == M_VQ12_OUTPUTS) replyList(LIST_VQ12_OUTPUTS);
    else if (m == M_VQ34_OUTPUTS) replyList(LIST_VQ34_OUTPUTS);
    else if (m == M_KU_OUTPUTS) replyList(LIST_KU_OUTPUTS);
    else if (m >= M_MIX_EXTERNAL_INPUTS && m < M_MIX_EXTERNAL_INPUTS + MIX_KINDS)
        replyList(static_cast<eList>(LIST_MIX_EXTERNAL + m - M_MIX_EXTERNAL_INPUTS));
    else if (m >= M_MIX_INSERT_RETURNS && m < M_MIX_INSERT_RETURNS + MIX_KINDS)
        replyList(static_cast<eList>(LIST_MIX_INSERT + m - M_MIX_INSERT_RETURNS));
    else if (m == M_FX_UNIT_INPUTS) replyList(LIST_FX_INPUTS);
    else if (m == M_TALKBACK_INPUT) replyList(LIST_TALKBACK_INPUT);
    else if (m >= M_FX_RETURNS && m < M_FX_RETURNS + FX_UNITS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, mFXReturns[m - M_FX_RETURNS] ? 1 : 0);
    else if (m >= M_FX_FED_BY_SEND && m < M_FX_FED_BY_SEND + FX_UNITS)
        SendReplyUBYTE(connectionId, handle, destinationMethod, mFXFedBySend[m - M_FX_FED_BY_SEND] ? 1 : 0);
    else if (m == M_PAFL_SOURCES) replyList(LIST_PAFL);
    else if (m == M_VEXOR_INPUTS) replyList(LIST_VEXOR_INPUTS);
    else if (m == M_AUXILIARY_SOURCES) replyList(LIST_AUXILIARY);
    else cChannelMapperBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cChannelMapper::UpdateInsertAssignments()
{
    for (UWORD c = 0; c < INPUT_CHANNELS; ++c)
    {
        ReportInsert(LIST_INSERT_A, c);
        ReportInsert(LIST_INSERT_B, c);
    }
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < MixKindCount(k); ++j)
            ReportInsert(static_cast<eList>(LIST_MIX_INSERT + k), j);
}

void cChannelMapper::StoreSoundCheckRange(UBYTE first, UBYTE last)
{
    *mSoundCheckFirstStored = first;
    *mSoundCheckLastStored = last;
    mSoundCheckFirst = first;
    mSoundCheckEnd = last;
}

void cChannelMapper::StoreSoundCheckMode(ULONG mode)
{
    std::memcpy(mSoundCheckModeStored, &mode, sizeof mode);
    mSoundCheckMode = static_cast<int>(mode);
}

void cChannelMapper::StoreSoundCheckDevice(UBYTE device)
{
    *mSoundCheckDevice = device;
    mRecordOutputSet = device;
}

void cChannelMapper::SetSideChainSelect(bool compressor, eAudioChannelType channelType, UBYTE channel, bool stereo,
                                        eAudioChannelType targetType, UBYTE target)
{
    ++mSideChainSelectCalls;
    UBYTE elements = 0;
    switch (targetType)
    {
    case AUDIO_CHANNEL_INPUT: elements = INPUT_SIDE_CHAIN_SOURCES; break;
    case AUDIO_CHANNEL_MIX: elements = MIX_SIDE_CHAIN_SOURCES; break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a sidechain",
                 static_cast<int>(targetType));
        return;
    }
    switch (channelType)
    {
    case AUDIO_CHANNEL_INPUT: break;
    case AUDIO_CHANNEL_MIX:
        if (!compressor)
        {
            LogError(JX_HERE, "Attempting to set gate sidechain in Mix Channel. Compressor: %d", 0);
            return;
        }
        break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using eAudioChannelType of %d, which has no sidechain-related functionality",
                 static_cast<int>(channelType));
        return;
    }
    const int last = target + (stereo ? 1 : 0);
    if (last >= elements)
    {
        LogError(JX_HERE,
                 "Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, InputSource.mNumberOfElements = %d",
                 static_cast<int>(targetType), target, elements);
        return;
    }
    UBYTE sinkPort = PORT_INPUT_PROCESSING;
    UWORD leftSink = 0;
    UWORD rightSink = 0;
    if (channelType == AUDIO_CHANNEL_INPUT)
    {
        leftSink = static_cast<UWORD>((compressor ? 640 : 256) + channel);
        rightSink = static_cast<UWORD>((compressor ? 768 : 384) + channel);
    }
    else
    {
        sinkPort = PORT_MIX_PROCESSING;
        leftSink = static_cast<UWORD>(256 + channel);
        rightSink = static_cast<UWORD>(320 + channel);
    }
    WriteSideChain(sinkPort, leftSink, rightSink, stereo, targetType, target);
    ++mSideChainRoutes;
    mLastSideChainRoute.mCompressor = compressor;
    mLastSideChainRoute.mChannelType = channelType;
    mLastSideChainRoute.mChannel = channel;
    mLastSideChainRoute.mStereo = stereo;
    mLastSideChainRoute.mTargetType = targetType;
    mLastSideChainRoute.mTarget = target;
}

void cChannelMapper::SetDynamicsSideChainSelect(UBYTE unit, bool stereo, eAudioChannelType targetType, UBYTE target)
{
    UBYTE elements = 0;
    switch (targetType)
    {
    case AUDIO_CHANNEL_INPUT: elements = INPUT_SIDE_CHAIN_SOURCES; break;
    case AUDIO_CHANNEL_MIX: elements = MIX_SIDE_CHAIN_SOURCES; break;
    default:
        LogError(JX_HERE, "SetSideChainSelect called using target eAudioChannelType of %d, which is unsupported as a sidechain",
                 static_cast<int>(targetType));
        return;
    }
    if (unit >= VEXOR_UNITS)
    {
        LogError(JX_HERE, "Dynamics unit out of range: %d", unit);
        return;
    }
    const int last = target + (stereo ? 1 : 0);
    if (last >= elements)
    {
        LogError(JX_HERE,
                 "Source number out of range, InputSource.mPortNumber = %d, TargetChannelNumber = %d, InputSource.mNumberOfElements = %d",
                 static_cast<int>(targetType), target, elements);
        return;
    }
    WriteSideChain(PORT_VEXOR, static_cast<UWORD>(64 + unit), static_cast<UWORD>(128 + unit), stereo, targetType, target);
    ++mDynamicsSideChainRoutes;
    mLastDynamicsSideChainRoute.mUnit = unit;
    mLastDynamicsSideChainRoute.mStereo = stereo;
    mLastDynamicsSideChainRoute.mTargetType = targetType;
    mLastDynamicsSideChainRoute.mTarget = target;
}

void cChannelMapper::WriteSideChain(UBYTE sinkPort, UWORD leftSink, UWORD rightSink, bool stereo,
                                    eAudioChannelType targetType, UBYTE target)
{
    // The key signal is taken straight from the channel's processing, at unity.
    sPatchRoute route;
    route.mMuted = 0;
    route.mPortNumber = targetType == AUDIO_CHANNEL_INPUT ? PORT_INPUT_PROCESSING : PORT_MIX_PROCESSING;
    const UWORD base = targetType == AUDIO_CHANNEL_INPUT ? 1536 : 640;
    const UWORD sinkBase = GetChannelMapIndex(static_cast<eChannelMapperPorts>(sinkPort));
    route.mElement = static_cast<UWORD>(base + target);
    SetRoute(static_cast<UWORD>(sinkBase + leftSink), route);
    route.mElement = static_cast<UWORD>(base + target + (stereo ? 1 : 0));
    SetRoute(static_cast<UWORD>(sinkBase + rightSink), route);
}

sAudioSource cChannelMapper::GetVexorUnitInputSource(UBYTE unit) const
{
    return GetStoredSource(LIST_VEXOR_INPUTS, unit);
}

void cChannelMapper::SetVexorUnitInputSource(UBYTE unit, const sAudioSource& source)
{
    if (unit < VEXOR_UNITS && TakeEntry(LIST_VEXOR_INPUTS, unit, source, false))
        SendList(LIST_VEXOR_INPUTS);
}
