#include "StageBox/Core/FXSendMixerDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/FXSendMixer.h"

cFXSendMixerDriver::cFXSendMixerDriver(cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, cDSPManager* dspManager)
    : mStorage(storage)
    , mDca(dca)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mDspManager(dspManager)
{
    for (bool& enabled : mSendEnabled)
        enabled = true;
    // Made last: the mixer writes its words through this driver as it starts.
    mFXSendMixer = new cFXSendMixer(this, storage, dca, effectiveSafes, updateFilters);
    mAudioObject = mFXSendMixer;
}

cFXSendMixerDriver::~cFXSendMixerDriver()
{
    DestroyAudioObject();
    mFXSendMixer = nullptr;
}

void cFXSendMixerDriver::WritePair(UBYTE send, UWORD base, SLONG coefficient)
{
    cDSPM5637x* dsp = mDspManager != nullptr ? mDspManager->GetFxDSP(static_cast<UBYTE>(send / 2)) : nullptr;
    if (dsp == nullptr)
        return;
    const UWORD address = static_cast<UWORD>(base + 2 * (send & 1));
    dsp->WriteULONGYMem(address, static_cast<ULONG>(coefficient));
    dsp->WriteULONGYMem(address + 1u, static_cast<ULONG>(coefficient));
}

void cFXSendMixerDriver::SetFXSendLevel(UBYTE send, GAIN level, UBYTE polarity)
{
    if (send >= SENDS)
        return;
    SLONG coefficient = 0;
    if (!mSendEnabled[send])
        coefficient = cCoeffLookup::GetCoeff24Bit(LEVEL_OFFSET, polarity, 0);
    else if (level >= LOWEST_LEVEL)
        coefficient = cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(level + LEVEL_OFFSET), polarity, 0);
    WritePair(send, LEVEL_BASE, coefficient);
}

void cFXSendMixerDriver::SetFXSendPAFL(UBYTE send, UBYTE bus, GAIN gain, UBYTE polarity)
{
    if (bus > 1)
    {
        LogError(JX_HERE, "Invalid PAFLNumber(%d) for FX sends", bus);
        return;
    }
    if (send >= SENDS)
        return;
    SLONG coefficient = 0;
    if (mSendEnabled[send] && gain >= LOWEST_PAFL)
        coefficient = cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(gain + PAFL_OFFSET), polarity, 0);
    WritePair(send, bus == 0 ? PAFL0_BASE : PAFL1_BASE, coefficient);
}

void cFXSendMixerDriver::SetSendEnabled(UBYTE send, bool enabled)
{
    if (send >= SENDS || mSendEnabled[send] == enabled)
        return;
    mSendEnabled[send] = enabled;
    if (enabled)
        mFXSendMixer->ApplyLevel(send);
    else
        WritePair(send, LEVEL_BASE, cCoeffLookup::GetCoeff24Bit(LEVEL_OFFSET, 0, 0));
    mFXSendMixer->UpdatePAFL(send, 0);
    mFXSendMixer->UpdatePAFL(send, 1);
}

void cFXSendMixerDriver::ResetAll()
{
    if (mFXSendMixer != nullptr)
        mFXSendMixer->ResetAll();
}
