#include "StageBox/Core/AudioCoreVN.h"

#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"

void cAudioCoreVN::SetInputInsertAAssignment(UBYTE channel, bool assigned, bool internal)
{
    if (channel < INPUT_CHANNELS && mInputChannels[channel] != nullptr)
        mInputChannels[channel]->SetInsert1(assigned ? 1 : 0, internal ? 1 : 0);
}

void cAudioCoreVN::SetInputInsertBAssignment(UBYTE channel, bool assigned, bool internal)
{
    if (channel < INPUT_CHANNELS && mInputChannels[channel] != nullptr)
        mInputChannels[channel]->SetInsert2(assigned ? 1 : 0, internal ? 1 : 0);
}

void cAudioCoreVN::SetMixInsertAssignment(UBYTE mix, bool assigned, bool internal)
{
    if (cMixChannel* channel = GetMixChannel(mix))
        channel->SetInsert(assigned ? 1 : 0, internal ? 1 : 0);
}

// The FX mixers and drivers do not yet act on these flags; they are kept for them.
void cAudioCoreVN::SetFXReturnActive(UBYTE unit, bool active)
{
    if (unit >= FX_UNIT_FLAGS)
        return;
    mFXReturnActive[unit] = active;
    SetFXMixerFlag(unit, active ? 1 : 0);
}

void cAudioCoreVN::SetFXSendActive(UBYTE unit, bool active)
{
    if (unit >= FX_UNIT_FLAGS)
        return;
    mFXSendActive[unit] = active;
    SetFXSendFlag(unit, active ? 1 : 0);
}

void cAudioCoreVN::SetFXUnitInsert(UBYTE unit, bool insert)
{
    if (unit >= FX_UNIT_FLAGS)
        return;
    mFXUnitInsert[unit] = insert;
    if (unit < FX_UNITS && mFXManagerDrivers[unit] != nullptr)
        mFXManagerDrivers[unit]->SetWetDryBypass(insert ? 0 : 1);
}
