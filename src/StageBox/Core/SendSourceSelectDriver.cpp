#include "StageBox/Core/SendSourceSelectDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/SendSourceSelect.h"

cSendSourceSelectDriver::cSendSourceSelectDriver(const char* name, UBYTE mix, cNonVolatileStorageManager* storage,
                                                 cInputMixerDriver* inputMixerDriver, bool inactive)
    : mMix(mix), mInputMixerDriver(inputMixerDriver)
{
    // A mix the input mixer has no tables for gets an object that only stores its choices.
    if (mix >= NUMBER_OF_MIXES)
    {
        LogError(JX_HERE, "MixNumber out of range: %d", mix);
        inactive = true;
    }
    mAudioObject = new cSendSourceSelect(this, name, storage, inactive);
}

cSendSourceSelectDriver::~cSendSourceSelectDriver()
{
    DestroyAudioObject();
}

cSendSourceSelect* cSendSourceSelectDriver::GetSendSourceSelect() const
{
    return static_cast<cSendSourceSelect*>(mAudioObject);
}

const char* cSendSourceSelectDriver::GetObjectName() const
{
    return GetSendSourceSelect()->GetObjectName();
}

bool cSendSourceSelectDriver::IsInactive() const
{
    return GetSendSourceSelect()->IsInactive();
}

UBYTE cSendSourceSelectDriver::GetTapCode(eInputChannelSourcePoint point)
{
    switch (point)
    {
    case INPUT_SOURCE_POST_PREAMP: return 0;
    case INPUT_SOURCE_POST_LPF:
    case INPUT_SOURCE_POST_GATE:
        LogError(JX_HERE, "Invalid Mix Send Source - Source: %d. Setting to PostPreamp", static_cast<int>(point));
        return 0;
    case INPUT_SOURCE_POST_INSERT_A_RETURN: return 1;
    case INPUT_SOURCE_POST_PEQ: return 2;
    case INPUT_SOURCE_POST_COMPRESSOR:
    case INPUT_SOURCE_POST_INSERT_B_RETURN:
        LogError(JX_HERE, "Invalid Mix Send Source - Source: %d. Setting to PostPEQ", static_cast<int>(point));
        return 2;
    case INPUT_SOURCE_POST_DELAY: return 3;
    default: LogError(JX_HERE, "Unhandled Mix Send Source - Source: %d", static_cast<int>(point)); return 3;
    }
}

void cSendSourceSelectDriver::SetSource(eInputChannelSourcePoint point, bool alternate)
{
    const UBYTE code = GetTapCode(point);
    if (mInputMixerDriver == nullptr)
        return;
    if (alternate)
        mInputMixerDriver->SetMixSendSourceAlternate(mMix, code);
    else
        mInputMixerDriver->SetMixSendSource(mMix, code);
}

void cSendSourceSelectDriver::ResetToDefaults()
{
    GetSendSourceSelect()->SetSafe(false);
    GetSendSourceSelect()->ResetToDefaults();
}

void cSendSourceSelectDriver::SetSceneSafe(bool safe)
{
    GetSendSourceSelect()->SetSafe(safe);
}

bool cSendSourceSelectDriver::GetSceneSafe() const
{
    return GetSendSourceSelect()->IsSafe();
}
