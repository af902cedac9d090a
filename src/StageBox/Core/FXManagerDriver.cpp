#include "StageBox/Core/FXManagerDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/FX/FXManagerNetObject.h"

#include <chrono>
#include <cstdio>

namespace
{
// Meaningful words of each program image; the project ships no DSP code, so every image is
// a zero-filled placeholder of its length.
constexpr UWORD kImageLength[cFXManagerDriver::NUMBER_OF_PROGRAM_IMAGES] = {
    5,   5,   970, 320, 467, 556, 189, 467, 703, 757, 572,  618, 984, 1018, 282, 321, 607,
    385, 368, 551, 1019, 667, 683, 844, 831, 418, 745, 680, 752, 533,  363, 573, 435};

const ULONG kPlaceholderImage[cFXManagerDriver::PROGRAM_CODE_WORDS] = {};

struct sCodeLoadGroups
{
    bool mLoading[cFXManagerDriver::NUMBER_OF_FX_UNITS] = {};
};

// Touched only from the syscall thread, like the units themselves.
sCodeLoadGroups gCodeLoadGroups;

std::function<uint64_t()>& Clock()
{
    static std::function<uint64_t()> clock;
    return clock;
}
} // namespace

cFXManagerDriver::cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo,
                                   cNonVolatileStorageManager* storage, cNetObject* monitorManager)
    : mDSP(dsp)
    , mFXNum(unit)
    , mTapTempo(tapTempo)
    , mStorage(storage)
    , mMonitorManager(monitorManager)
{
    const bool odd = (mFXNum & 1) != 0;
    mParamBlockY = odd ? 656 : 512;
    mBufferBase = odd ? 2192 : 2048;
    mConfigBlockX = odd ? 624 : 576;
    mPEQBlockBase = odd ? 2480 : 2336;
    mMuteAddress = odd ? 1541 : 1540;
    mDryGainAddress = odd ? 1552 : 1550;
    mWetGainAddress = odd ? 1553 : 1551;
    mSlotResetAddress = odd ? 3 : 2;
    mSDRAMPointerAddress = odd ? 88 : 87;
    static const ULONG kSDRAMBases[4][2] = {
        {0x40000, 0x60000}, {0x80000, 0xA0000}, {0xC0000, 0xE0000}, {0x100000, 0x120000}};
    mSDRAMBaseA = kSDRAMBases[mFXNum % 4][0];
    mSDRAMBaseB = kSDRAMBases[mFXNum % 4][1];
    WriteBypassGains();

    char name[32];
    std::snprintf(name, sizeof(name), "FX Manager %02d", mFXNum + 1);
    mFXManager = new cFXManagerNetObject(name, this, mDSP, mFXNum, mTapTempo, mStorage, mMonitorManager);
    mAudioObject = mFXManager;
}

cFXManagerDriver::~cFXManagerDriver()
{
    // The unit may still call back into the driver while it goes.
    DestroyAudioObject();
    mFXManager = nullptr;
    if (mFXNum < NUMBER_OF_FX_UNITS)
        gCodeLoadGroups.mLoading[mFXNum] = false;
}

void cFXManagerDriver::WriteX(UWORD address, ULONG value)
{
    if (mDSP != nullptr)
        mDSP->WriteULONGXMem(address, value);
}

void cFXManagerDriver::WriteY(UWORD address, ULONG value)
{
    if (mDSP != nullptr)
        mDSP->WriteULONGYMem(address, value);
}

void cFXManagerDriver::SetWetDryBypass(UBYTE on)
{
    mWetDryBypass = on;
    if (on != 0)
        WriteBypassGains();
    else if (mFXManager != nullptr)
        WriteWetDryGains(mFXManager->GetDryGain(), mFXManager->GetWetGain());
}

void cFXManagerDriver::WriteBypassGains()
{
    WriteY(mDryGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(0x8001), 0, 0)));
    WriteY(mWetGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(0, 0, 0)));
}

void cFXManagerDriver::WriteWetDryGains(GAIN dry, GAIN wet)
{
    if (mWetDryBypass != 0)
        return;
    WriteY(mDryGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(dry, 0, 0)));
    WriteY(mWetGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(wet, 0, 0)));
}

void cFXManagerDriver::Mute()
{
    WriteY(mMuteAddress, 0);
}

void cFXManagerDriver::Unmute()
{
    WriteY(mMuteAddress, UNMUTED);
}

void cFXManagerDriver::StopProgramSlot(UBYTE fxNum)
{
    WriteStatusWord(ReadStatusWord() & ~(1u << (fxNum & 1)));
    WriteX(mSDRAMPointerAddress, mSDRAMBaseA);
}

void cFXManagerDriver::StartProgramSlot(UBYTE fxNum)
{
    WriteStatusWord(ReadStatusWord() | (1u << (fxNum & 1)));
}

ULONG cFXManagerDriver::ReadStatusWord()
{
    return mDSP != nullptr ? mDSP->ReadULONGXMem(STATUS_ADDRESS) : 0;
}

void cFXManagerDriver::WriteStatusWord(ULONG value)
{
    WriteX(STATUS_ADDRESS, value);
}

void cFXManagerDriver::LoadProgramCode(const ULONG* image, UWORD address, UWORD count)
{
    if (mDSP != nullptr && image != nullptr)
        mDSP->WritePMemBlock(image, address, count);
}

void cFXManagerDriver::ClearProgramBuffers()
{
    for (UWORD i = 0; i < CLEAR_LENGTH; ++i)
    {
        WriteY(static_cast<UWORD>(mBufferBase + i), 0);
        WriteX(static_cast<UWORD>(mBufferBase + i), 0);
        WriteY(static_cast<UWORD>(mPEQBlockBase + i), 0);
        WriteX(static_cast<UWORD>(mPEQBlockBase + i), 0);
    }
}

void cFXManagerDriver::ResetDelayState()
{
    mSubTsDividerChange = 0;
    mSubTsDivider = 255;
}

void cFXManagerDriver::SetUnitSceneSafe(UBYTE safe)
{
    if (mFXManager != nullptr)
        mFXManager->SetSafe(safe);
}

void cFXManagerDriver::WriteInputSelectorsDefault()
{
    WriteX(static_cast<UWORD>(513 + 2 * mFXNum), 26);
    WriteX(static_cast<UWORD>(514 + 2 * mFXNum), 26);
}

void cFXManagerDriver::WriteInputSelectors(UBYTE a, UBYTE b)
{
    WriteX(static_cast<UWORD>(513 + 2 * mFXNum), 352u + a);
    WriteX(static_cast<UWORD>(514 + 2 * mFXNum), 352u + b);
}

cFXManagerDriver::eRampState cFXManagerDriver::NewOffsetRampState()
{
    if (mFXManager == nullptr)
        return RAMP_NONE;
    switch (mFXManager->GetProgramState())
    {
    case cFXManagerNetObject::PROGRAM_LOADING:
        // The unit is muted while it loads: the processor writes directly.
        return RAMP_NONE;
    case cFXManagerNetObject::PROGRAM_IDLE:
        mFXManager->BeginParameterRamp();
        mRampState = RAMP_BEGIN;
        return RAMP_BEGIN;
    case cFXManagerNetObject::PROGRAM_RAMPING:
        switch (mRampState)
        {
        case RAMP_BEGIN:
            mRampState = RAMP_STEP_2;
            return RAMP_STEP_2;
        case RAMP_STEP_2:
            mRampState = RAMP_STEP_3;
            return RAMP_STEP_3;
        case RAMP_STEP_3:
            mRampState = RAMP_STEP_4;
            return RAMP_STEP_4;
        case RAMP_STEP_4:
            return RAMP_LAST_STEP;
        default:
            LogError(JX_HERE, "Invalid RampState %d", static_cast<int>(mRampState));
            return RAMP_NONE;
        }
    default:
        LogError(JX_HERE, "Unknown State");
        return RAMP_NONE;
    }
}

bool cFXManagerDriver::LoadProgramImage(UBYTE code)
{
    bool known = code < NUMBER_OF_PROGRAM_IMAGES;
    if (!known)
    {
        LogError(JX_HERE, "mFXNum %d Code = %d out of range)", mFXNum, code);
        code = 0;
    }
    if (code == 5)
        ResetDelayState();
    LoadProgramCode(GetProgramImage(code), GetProgramCodeAddress(), PROGRAM_CODE_WORDS);
    return known;
}

bool cFXManagerDriver::RunInitRoutine(UBYTE init)
{
    switch (init)
    {
    case 0:
        EmptyRackConstIni();
        return true;
    case 1:
        BypassConstIni();
        return true;
    case 25:
    case 26:
    case 27:
        LogError(JX_HERE, "mFXNum %d Code = %d out of range)", mFXNum, init);
        return false;
    default:
        if (init > 32)
            LogError(JX_HERE, "mFXNum %d Code = %d out of range)", mFXNum, init);
        // The other routines come with their programs' processors.
        return false;
    }
}

void cFXManagerDriver::EmptyRackConstIni()
{
    WriteX(mSlotResetAddress, 0);
}

void cFXManagerDriver::BypassConstIni()
{
    WriteX(mSlotResetAddress, 0);
}

UBYTE cFXManagerDriver::GetCodeLoadPartner(UBYTE fxNum, UBYTE which)
{
    // Units 4k and 4k+1 share the code-load path with 4k+2 and 4k+3, and the other way round.
    const UBYTE group = static_cast<UBYTE>(fxNum & ~3);
    const UBYTE otherPair = (fxNum & 2) != 0 ? 0 : 2;
    return static_cast<UBYTE>(group + otherPair + (which & 1));
}

bool cFXManagerDriver::IsLoadingCode(UBYTE fxNum)
{
    return fxNum < NUMBER_OF_FX_UNITS && gCodeLoadGroups.mLoading[fxNum];
}

bool cFXManagerDriver::TakeCodeLoadPath(UBYTE fxNum)
{
    if (fxNum >= NUMBER_OF_FX_UNITS)
        return false;
    if (gCodeLoadGroups.mLoading[fxNum])
        return true;
    if (IsLoadingCode(GetCodeLoadPartner(fxNum, 0)) || IsLoadingCode(GetCodeLoadPartner(fxNum, 1)))
        return false;
    gCodeLoadGroups.mLoading[fxNum] = true;
    return true;
}

void cFXManagerDriver::ReleaseCodeLoadPath(UBYTE fxNum)
{
    if (fxNum < NUMBER_OF_FX_UNITS)
        gCodeLoadGroups.mLoading[fxNum] = false;
}

uint64_t cFXManagerDriver::GetTimeMs()
{
    if (Clock())
        return Clock()();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void cFXManagerDriver::SetClock(std::function<uint64_t()> clock)
{
    Clock() = std::move(clock);
}

UWORD cFXManagerDriver::GetProgramImageLength(UBYTE code)
{
    return code < NUMBER_OF_PROGRAM_IMAGES ? kImageLength[code] : 0;
}

const ULONG* cFXManagerDriver::GetProgramImage(UBYTE code)
{
    return code < NUMBER_OF_PROGRAM_IMAGES ? kPlaceholderImage : nullptr;
}
