#include "KQXCommon/SoftSettings/PAFLComboSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cPAFLComboSoftSetting::cPAFLComboSoftSetting(const sChannelStripKey& channel, UBYTE comboMode, eRGBLEDColours colour,
                                             UBYTE paflNumber, bool followSurface)
    : cChannelBasedSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL, channel, colour), mComboMode(comboMode),
      mPAFLNumber(paflNumber), mFollowSurface(followSurface), mScene(NO_SCENE)
{
}

cPAFLComboSoftSetting::cPAFLComboSoftSetting(const sChannelStripKey& channel, UBYTE comboMode, UWORD scene,
                                             eRGBLEDColours colour, UBYTE paflNumber, bool followSurface)
    : cChannelBasedSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL_SCENE, channel, colour), mComboMode(comboMode),
      mPAFLNumber(paflNumber), mFollowSurface(followSurface), mScene(scene)
{
}

UWORD cPAFLComboSoftSetting::GetSizeofData() const
{
    return mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE ? 12 : 10;
}

cSoftSetting* cPAFLComboSoftSetting::Clone() const { return new cPAFLComboSoftSetting(*this); }

void cPAFLComboSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::PackMessage(message, offset);
    if (offset == start)
        return;
    PutByte(message, offset, 2);
    PutByte(message, offset, mComboMode);
    PutByte(message, offset, mPAFLNumber);
    PutByte(message, offset, BoolToUBYTE(mFollowSurface));
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
        PutWord(message, offset, mScene);
}

bool cPAFLComboSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, mode = 0, pafl = 0;
    bool follow = false;
    UWORD scene = mScene;
    if (!cChannelBasedSoftSetting::UnpackMessage(message, offset) || !GetVersion(message, offset, true, version)
        || !GetByte(message, offset, mode) || !GetByte(message, offset, pafl))
        return false;
    // Version 1 carried no follow byte.
    if (version >= 2 && !GetBool(message, offset, follow))
        return false;
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE && !GetWord(message, offset, scene))
        return false;
    mComboMode = mode;
    mPAFLNumber = pafl;
    mFollowSurface = follow;
    mScene = scene;
    return true;
}

void cPAFLComboSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::WriteToBBSRAM(slot, offset, length);
    if (offset == start)
        return;
    slot[offset++] = mComboMode;
    slot[offset++] = mPAFLNumber;
    slot[offset++] = BoolToUBYTE(mFollowSurface);
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
        PutSlotWord(slot, offset, mScene);
}

bool cPAFLComboSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!cChannelBasedSoftSetting::ReadFromBBSRAM(slot, offset, length))
        return false;
    mComboMode = slot[offset++];
    mPAFLNumber = slot[offset++];
    mFollowSurface = UBYTEToBool(slot[offset++]);
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
        mScene = GetSlotWord(slot, offset);
    return true;
}

// The old form 6 and its successor 18 are the same key; the colour does not make it another.
bool cPAFLComboSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cPAFLComboSoftSetting*>(&other);
    return o && (other.mFunction == SOFT_FUNCTION_SEL_MIX_PAFL || other.mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
        && mChannel == o->mChannel && mComboMode == o->mComboMode && mScene == o->mScene
        && mPAFLNumber == o->mPAFLNumber && mFollowSurface == o->mFollowSurface;
}
