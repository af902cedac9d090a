#include "KQXCommon/SoftSettings/TapTempoSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cTapTempoSoftSetting::cTapTempoSoftSetting(bool global, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_TAP_TEMPO, colour), mGlobal(global), mFXUnit(fxUnit), mLeftSide(leftSide)
{
}

UWORD cTapTempoSoftSetting::GetSizeofData() const { return 7; }
cSoftSetting* cTapTempoSoftSetting::Clone() const { return new cTapTempoSoftSetting(*this); }

void cTapTempoSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, BoolToUBYTE(mGlobal));
    PutByte(message, offset, mFXUnit);
    PutByte(message, offset, BoolToUBYTE(mLeftSide));
}

bool cTapTempoSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, unit = 0;
    bool global = false, left = false;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetBool(message, offset, global) || !GetByte(message, offset, unit) || !GetBool(message, offset, left))
        return false;
    mGlobal = global;
    mFXUnit = unit;
    mLeftSide = left;
    CheckFunction(SOFT_FUNCTION_TAP_TEMPO);
    return true;
}

void cTapTempoSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (!WriteBaseDataToBBSRAM(slot, offset, length))
        return;
    slot[offset++] = BoolToUBYTE(mGlobal);
    slot[offset++] = mFXUnit;
    slot[offset++] = BoolToUBYTE(mLeftSide);
}

bool cTapTempoSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mGlobal = UBYTEToBool(slot[offset++]);
    mFXUnit = slot[offset++];
    mLeftSide = UBYTEToBool(slot[offset++]);
    CheckFunction(SOFT_FUNCTION_TAP_TEMPO);
    return true;
}

bool cTapTempoSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cTapTempoSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mGlobal == o->mGlobal && mFXUnit == o->mFXUnit
        && mLeftSide == o->mLeftSide;
}
