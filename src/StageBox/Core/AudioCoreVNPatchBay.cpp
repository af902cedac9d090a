#include "StageBox/Core/AudioCoreVN.h"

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
    if (unit < FX_UNIT_FLAGS)
        mFXReturnActive[unit] = active;
}

void cAudioCoreVN::SetFXSendActive(UBYTE unit, bool active)
{
    if (unit < FX_UNIT_FLAGS)
        mFXSendActive[unit] = active;
}

void cAudioCoreVN::SetFXUnitInsert(UBYTE unit, bool insert)
{
    if (unit < FX_UNIT_FLAGS)
        mFXUnitInsert[unit] = insert;
}
