#include "KQXCommon/SoftSettings/PAFLClearSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cPAFLClearSoftSetting::cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_PAFL_CLEAR, colour), mPAFLNumber(paflNumber), mFollowSurface(followSurface)
{
}

UWORD cPAFLClearSoftSetting::GetSizeofData() const { return 6; }
cSoftSetting* cPAFLClearSoftSetting::Clone() const { return new cPAFLClearSoftSetting(*this); }

void cPAFLClearSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 2);
    PutByte(message, offset, mPAFLNumber);
    PutByte(message, offset, BoolToUBYTE(mFollowSurface));
}

bool cPAFLClearSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, pafl = 0;
    bool follow = false;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, true, version)
        || !GetByte(message, offset, pafl))
        return false;
    if (version >= 2 && !GetBool(message, offset, follow))
        return false;
    mPAFLNumber = pafl;
    mFollowSurface = follow;
    CheckFunction(SOFT_FUNCTION_PAFL_CLEAR);
    return true;
}

void cPAFLClearSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (!WriteBaseDataToBBSRAM(slot, offset, length))
        return;
    slot[offset++] = mPAFLNumber;
    slot[offset++] = BoolToUBYTE(mFollowSurface);
}

bool cPAFLClearSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mPAFLNumber = slot[offset++];
    mFollowSurface = UBYTEToBool(slot[offset++]);
    CheckFunction(SOFT_FUNCTION_PAFL_CLEAR);
    return true;
}

bool cPAFLClearSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cPAFLClearSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mPAFLNumber == o->mPAFLNumber && mFollowSurface == o->mFollowSurface;
}
