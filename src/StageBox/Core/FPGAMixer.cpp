#include "StageBox/Core/FPGAMixer.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/USBDriverFDSP.h"

namespace
{
constexpr uint64_t kWordMask = 0xFFFFFFFFFFFFull;
constexpr ULONG kCoefficientScale = 16;
constexpr ULONG kKindMask = 0xF;

bool IsGroup(ULONG type) { return type <= MIX_TYPE_STEREO_GROUP_RIGHT; }
bool IsSend(ULONG type) { return type >= MIX_TYPE_MONO_SEND && type <= MIX_TYPE_STEREO_FX_SEND_RIGHT; }
bool IsMatrix(ULONG type) { return type >= MIX_TYPE_MONO_MATRIX && type <= MIX_TYPE_STEREO_MATRIX_RIGHT; }
bool IsMain(ULONG type) { return type >= MIX_TYPE_MAIN_LEFT && type <= MIX_TYPE_MAIN_RIGHT_SURROUND; }
bool IsPAFL(ULONG type) { return type == MIX_TYPE_PAFL_LEFT || type == MIX_TYPE_PAFL_RIGHT; }

void ReportOddCount(UBYTE count)
{
    if (count % 2 != 0)
        LogError(JX_HERE, "FDSP Mixer - Odd number of mono mix channels detected. This should not happen.");
}
} // namespace

cFPGAMixer::cFPGAMixer(cUSBDriverFDSP* driver) : mDriver(driver)
{
    for (auto& row : mLanes)
        for (eMixType& lane : row)
            lane = MIX_TYPE_NONE;
    if (mDriver != nullptr)
        mDriver->WriteMixerMicroCode();
    BuildFPGAMixConfig();
}

cFPGAMixer::~cFPGAMixer() = default;

void cFPGAMixer::BuildFPGAMixConfig()
{
    static const sMixerConfigurationSettings kEmpty;
    BuildFPGAMixConfig(gQuentaIdentification != nullptr ? gQuentaIdentification->GetMixerConfiguration() : kEmpty);
}

void cFPGAMixer::BuildFPGAMixConfig(const sMixerConfigurationSettings& configuration)
{
    Layout(configuration);
    DeriveBases();
    ClearAllCoefficients();
    GenerateProgram();
    if (mDriver != nullptr)
        mDriver->LoadDSPProgramCode(FPGA_MIXER, mProgram);
}

ULONG cFPGAMixer::GetMixDelay(ULONG type)
{
    if (IsMatrix(type))
        return 12;
    if (IsSend(type) || IsMain(type))
        return 8;
    return 0;
}

ULONG cFPGAMixer::GetMixDelayCompensation(ULONG sourceType, ULONG destinationType)
{
    if (sourceType > MIX_TYPE_NONE)
    {
        LogError(JX_HERE, "Unhandled SourceMixType: %d", static_cast<int>(sourceType));
        return 0;
    }
    return IsGroup(sourceType) && IsMatrix(destinationType) ? 4 : 0;
}

uint64_t cFPGAMixer::MakeInstruction(UBYTE opcode, UWORD repeat, UBYTE sample, ULONG delay, ULONG coefficientWord)
{
    const uint64_t count = repeat == 0 ? 0 : repeat - 1u;
    return (static_cast<uint64_t>(opcode) & 0x7) | ((count & 0x7F) << 3) | (static_cast<uint64_t>(sample) << 10)
           | ((static_cast<uint64_t>(delay) & 0xF) << 18) | ((static_cast<uint64_t>(coefficientWord) & 0xFFFF) << 22);
}

eMixType cFPGAMixer::GetLaneType(UBYTE row, UBYTE lane) const
{
    return row < ROWS && lane < LANES ? mLanes[row][lane] : MIX_TYPE_NONE;
}

bool cFPGAMixer::GetMixPosition(UBYTE mix, UBYTE* row, UBYTE* lane) const
{
    if (mix >= mMixChannels)
        return false;
    if (row != nullptr)
        *row = mMixRow[mix];
    if (lane != nullptr)
        *lane = mMixLane[mix];
    return true;
}

ULONG cFPGAMixer::GetListenWord(UBYTE slot, UBYTE source) const
{
    return mListenCoefficientBase + slot + LISTEN_SLOTS * static_cast<ULONG>(source);
}

// Mix numbers follow the order lanes are filled in, so they match the configuration's own.
void cFPGAMixer::Layout(const sMixerConfigurationSettings& configuration)
{
    for (auto& row : mLanes)
        for (eMixType& lane : row)
            lane = MIX_TYPE_NONE;
    mRowCursor = 0;
    mLaneCursor = 0;
    mMixChannels = 0;
    mLayoutFull = false;

    PlaceLanes(MIX_TYPE_MONO_GROUP, configuration.mMonoGroups);
    ReportOddCount(configuration.mMonoGroups);
    PlaceStereoPairs(MIX_TYPE_STEREO_GROUP_LEFT, MIX_TYPE_STEREO_GROUP_RIGHT, configuration.mStereoGroups);
    BreakRow();

    PlaceLanes(MIX_TYPE_MONO_FX_SEND, configuration.mMonoFXSends);
    ReportOddCount(configuration.mMonoFXSends);
    PlaceLanes(MIX_TYPE_MONO_SEND, configuration.mMonoAuxes);
    ReportOddCount(configuration.mMonoAuxes);
    PlaceStereoPairs(MIX_TYPE_STEREO_FX_SEND_LEFT, MIX_TYPE_STEREO_FX_SEND_RIGHT, configuration.mStereoFXSends);
    PlaceStereoPairs(MIX_TYPE_STEREO_SEND_LEFT, MIX_TYPE_STEREO_SEND_RIGHT, configuration.mStereoAuxes);
    BreakRow();

    switch (configuration.mMainMixMode)
    {
    case MAIN_MIX_MODE_NONE:
        break;
    case MAIN_MIX_MODE_LR:
        PlaceLane(MIX_TYPE_MAIN_LEFT);
        PlaceLane(MIX_TYPE_MAIN_RIGHT);
        break;
    case MAIN_MIX_MODE_LR_MSUM:
        PlaceLane(MIX_TYPE_MAIN_LEFT);
        PlaceLane(MIX_TYPE_MAIN_RIGHT);
        PlaceLanes(MIX_TYPE_MAIN_MSUM, 2);
        break;
    case MAIN_MIX_MODE_LR_M:
        PlaceLane(MIX_TYPE_MAIN_LEFT);
        PlaceLane(MIX_TYPE_MAIN_RIGHT);
        PlaceLanes(MIX_TYPE_MAIN_MONO, 2);
        break;
    case MAIN_MIX_MODE_LCR:
        PlaceLane(MIX_TYPE_MAIN_LEFT);
        PlaceLane(MIX_TYPE_MAIN_RIGHT);
        PlaceLanes(MIX_TYPE_MAIN_CENTRE, 2);
        break;
    case MAIN_MIX_MODE_SURROUND_5_1:
        PlaceLane(MIX_TYPE_MAIN_LEFT);
        PlaceLane(MIX_TYPE_MAIN_RIGHT);
        PlaceLane(MIX_TYPE_MAIN_CENTRE);
        PlaceLane(MIX_TYPE_MAIN_LFE);
        PlaceLane(MIX_TYPE_MAIN_LEFT_SURROUND);
        PlaceLane(MIX_TYPE_MAIN_RIGHT_SURROUND);
        break;
    default:
        LogError(JX_HERE, "Unhandled main mix mode in FPGAMixer");
        break;
    }
    BreakRow();

    PlaceStereoPairs(MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT, configuration.mPAFLs);
    BreakRow();

    PlaceLanes(MIX_TYPE_MONO_MATRIX, configuration.mMonoMatrices);
    ReportOddCount(configuration.mMonoMatrices);
    PlaceStereoPairs(MIX_TYPE_STEREO_MATRIX_LEFT, MIX_TYPE_STEREO_MATRIX_RIGHT, configuration.mStereoMatrices);
    BreakRow();
}

// A configuration asking for more than the memory holds is laid as far as it goes, never past
// row 63 or mix 63.
bool cFPGAMixer::PlaceLane(eMixType type)
{
    if (mMixChannels >= MIX_CHANNELS || mRowCursor >= ROWS)
    {
        if (!mLayoutFull)
            LogError(JX_HERE, "FDSP Mixer - the mixer configuration needs more than %d mix channels; the rest are left out",
                     MIX_CHANNELS);
        mLayoutFull = true;
        return false;
    }
    mLanes[mRowCursor][mLaneCursor] = type;
    mMixRow[mMixChannels] = mRowCursor;
    mMixLane[mMixChannels] = mLaneCursor;
    ++mMixChannels;
    if (++mLaneCursor == LANES)
    {
        mLaneCursor = 0;
        ++mRowCursor;
    }
    return true;
}

void cFPGAMixer::PlaceLanes(eMixType type, UBYTE count)
{
    for (UBYTE i = 0; i < count; ++i)
        if (!PlaceLane(type))
            return;
}

void cFPGAMixer::PlaceStereoPairs(eMixType left, eMixType right, UBYTE count)
{
    for (UBYTE i = 0; i < count; ++i)
        if (!PlaceLane(left) || !PlaceLane(right))
            return;
}

void cFPGAMixer::BreakRow()
{
    if (mLaneCursor != 0)
    {
        mLaneCursor = 0;
        ++mRowCursor;
    }
}

UBYTE cFPGAMixer::CountLaidLanes(ULONG firstType, ULONG lastType) const
{
    UBYTE count = 0;
    for (UBYTE r = 0; r < mRowCursor && r < ROWS; ++r)
        for (eMixType type : mLanes[r])
            if (static_cast<ULONG>(type) >= firstType && static_cast<ULONG>(type) <= lastType)
                ++count;
    return count;
}

void cFPGAMixer::DeriveBases()
{
    const ULONG rows = mRowCursor;
    mInputCoefficientBase = 0;
    mFXReturnCoefficientBase = rows * INPUTS;
    mMixCoefficientBase = rows * 160;
    mListenCoefficientBase = rows * 160 + rows * mMixChannels;
}

void cFPGAMixer::WriteCoefficient(ULONG word, UBYTE lane, ULONG value)
{
    if (mDriver == nullptr)
        return;
    const UWORD address = static_cast<UWORD>((word << LANE_SHIFT) + lane);
    mDriver->QueueWrite(FPGA_MIXER, address, &value, 1);
}

void cFPGAMixer::ClearAllCoefficients()
{
    if (mDriver == nullptr)
        return;
    const ULONG zeros[LANES] = {};
    auto clear = [&](ULONG word) { mDriver->QueueWrite(FPGA_MIXER, static_cast<UWORD>(word << LANE_SHIFT), zeros, LANES); };
    for (ULONG i = 0; i < INPUTS; ++i)
        for (ULONG r = 0; r < mRowCursor; ++r)
            clear(mInputCoefficientBase + r * INPUTS + i);
    for (ULONG s = 0; s < mMixChannels; ++s)
        for (ULONG r = 0; r < mRowCursor; ++r)
            clear(mMixCoefficientBase + r * mMixChannels + s);
    for (ULONG f = 0; f < FX_RETURNS; ++f)
        for (ULONG r = 0; r < mRowCursor; ++r)
            clear(mFXReturnCoefficientBase + r * FX_RETURNS + f);
    for (ULONG k = 0; k < LISTEN_SLOTS * LISTEN_SOURCES; ++k)
        clear(mListenCoefficientBase + k);
}

// Past the memory's end nothing more is written: a program cut short is reported, never
// written over whatever follows it.
void cFPGAMixer::Emit(uint64_t word)
{
    if (mProgramWords >= PROGRAM_WORDS)
    {
        if (!mProgramFull)
            LogError(JX_HERE, "FDSP Mixer - the program needs more than %d words; the rest is left out", PROGRAM_WORDS);
        mProgramFull = true;
        return;
    }
    mProgram[mProgramWords++] = word & kWordMask;
}

void cFPGAMixer::GenerateProgram()
{
    for (uint64_t& word : mProgram)
        word = 0;
    mProgramWords = 0;
    mProgramFull = false;

    // The source classes, counted as laid: a configuration beyond the memory cannot make a
    // run longer than the mixes there are.
    const UBYTE groups = CountLaidLanes(MIX_TYPE_MONO_GROUP, MIX_TYPE_STEREO_GROUP_RIGHT);
    const UBYTE sends = CountLaidLanes(MIX_TYPE_MONO_SEND, MIX_TYPE_STEREO_FX_SEND_RIGHT);
    const UBYTE matrices = CountLaidLanes(MIX_TYPE_MONO_MATRIX, MIX_TYPE_STEREO_MATRIX_RIGHT);
    const UBYTE mains = CountLaidLanes(MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT_SURROUND);
    const ULONG rows = mRowCursor;
    const ULONG mixes = mMixChannels;
    bool listenPlaced = false;
    UWORD output = 0;

    for (ULONG r = 0; r < rows; ++r)
    {
        const ULONG rowType = mLanes[r][0];
        const ULONG delay = GetMixDelay(rowType);
        Emit(MakeInstruction(OPCODE_OPEN, 1, INPUT_SAMPLES, delay, mInputCoefficientBase + r * INPUTS));
        Emit(MakeInstruction(OPCODE_ADD, INPUTS - 1, INPUT_SAMPLES + 1, delay, mInputCoefficientBase + r * INPUTS + 1));

        ULONG p = 0;
        for (ULONG u = 0; u < rows;)
        {
            const ULONG type = mLanes[u][0];
            UBYTE n = 0;
            if (IsGroup(type))
                n = groups;
            else if (IsSend(type))
                n = sends;
            else if (IsMatrix(type))
                n = matrices;
            else if (IsMain(type))
                n = mains;
            else if (IsPAFL(type))
            {
                for (eMixType lane : mLanes[u])
                    if (IsPAFL(lane))
                        ++p;
                ++u;
                continue;
            }
            if (n == 0)
            {
                ++u;
                continue;
            }
            const ULONG compensation = GetMixDelayCompensation(type, rowType);
            const ULONG word = mMixCoefficientBase + r * mixes + p;
            if (n > 4)
                Emit(MakeInstruction(OPCODE_ADD, n, static_cast<UBYTE>(MIX_SAMPLES + p), compensation, word));
            else
                for (ULONG i = 0; i < n; ++i)
                    Emit(MakeInstruction(OPCODE_ADD, 1, static_cast<UBYTE>(MIX_SAMPLES + p + i), compensation, word + i));
            p += n;
            u += (n + LANES - 1) / LANES;
        }

        Emit(MakeInstruction(OPCODE_ADD, FX_RETURNS, FX_RETURN_SAMPLES, 0, mFXReturnCoefficientBase + r * FX_RETURNS));

        if (!listenPlaced && rowType == MIX_TYPE_PAFL_LEFT)
        {
            listenPlaced = true;
            for (UBYTE k = 0; k < LISTEN_SLOTS; ++k)
            {
                Emit(MakeInstruction(OPCODE_ADD, 1, static_cast<UBYTE>(LISTEN_SOURCE_0_SAMPLES + k), 0, GetListenWord(k, 0)));
                Emit(MakeInstruction(OPCODE_ADD, 1, static_cast<UBYTE>(LISTEN_SOURCE_1_SAMPLES + k), 0, GetListenWord(k, 1)));
                Emit(MakeInstruction(OPCODE_ADD, 1, static_cast<UBYTE>(LISTEN_SOURCE_2_SAMPLES + k), 0, GetListenWord(k, 2)));
                Emit(MakeInstruction(OPCODE_ADD, 1, static_cast<UBYTE>(LISTEN_SOURCE_3_SAMPLES + k), 0, GetListenWord(k, 3)));
            }
        }

        Emit(OPCODE_CLOSE);

        for (UBYTE s = 0; s < LANES; ++s)
        {
            if (mLanes[r][s] == MIX_TYPE_NONE)
                continue;
            Emit(OPCODE_OUTPUT | (static_cast<uint64_t>(output & 0xFF) << 10) | (static_cast<uint64_t>(s) << 34));
            ++output;
        }
    }
}

void cFPGAMixer::SetInputToMixCoefficient(UBYTE input, UBYTE mix, ULONG coefficient, ULONG kind)
{
    if (mix >= mMixChannels || input >= INPUTS)
        return;
    WriteCoefficient(mInputCoefficientBase + mMixRow[mix] * static_cast<ULONG>(INPUTS) + input, mMixLane[mix],
                     coefficient * kCoefficientScale + (kind & kKindMask));
}

void cFPGAMixer::SetFXReturnToMixCoefficient(UBYTE fxReturn, UBYTE mix, ULONG coefficient)
{
    if (mix >= mMixChannels || fxReturn >= FX_RETURNS)
        return;
    WriteCoefficient(mFXReturnCoefficientBase + mMixRow[mix] * static_cast<ULONG>(FX_RETURNS) + fxReturn,
                     mMixLane[mix], coefficient * kCoefficientScale);
}

void cFPGAMixer::SetMixToMixCoefficient(UBYTE source, UBYTE destination, ULONG coefficient, ULONG kind)
{
    if (source >= mMixChannels || destination >= mMixChannels)
        return;
    WriteCoefficient(mMixCoefficientBase + mMixRow[destination] * static_cast<ULONG>(mMixChannels) + source,
                     mMixLane[destination], coefficient * kCoefficientScale + (kind & kKindMask));
}

void cFPGAMixer::SetListenSource(UBYTE slot, UBYTE source)
{
    if (slot >= LISTEN_SLOTS || source >= LISTEN_SOURCES)
        return;
    WriteCoefficient(GetListenWord(slot, source), slot, LISTEN_SOURCE_ON);
}

void cFPGAMixer::SetListenSourceDefault(UBYTE slot)
{
    SetListenSource(slot, LISTEN_SOURCE_DEFAULT);
}

void cFPGAMixer::ClearListenSlot(UBYTE slot)
{
    if (slot >= LISTEN_SLOTS)
        return;
    for (UBYTE source = 0; source < LISTEN_SOURCE_DEFAULT; ++source)
        WriteCoefficient(GetListenWord(slot, source), slot, 0);
}
