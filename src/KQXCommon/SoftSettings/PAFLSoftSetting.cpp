#include "KQXCommon/SoftSettings/PAFLSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cPAFLSoftSetting::cPAFLSoftSetting(const sChannelStripKey& channel, eRGBLEDColours colour, UBYTE paflNumber,
                                   bool followSurface)
    : cChannelBasedSoftSetting(SOFT_FUNCTION_PAFL, channel, colour), mPAFLNumber(paflNumber),
      mFollowSurface(followSurface)
{
}

UWORD cPAFLSoftSetting::GetSizeofData() const { return 9; }
cSoftSetting* cPAFLSoftSetting::Clone() const { return new cPAFLSoftSetting(*this); }

void cPAFLSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::PackMessage(message, offset);
    if (offset == start)
        return;
    PutByte(message, offset, 2);
    PutByte(message, offset, mPAFLNumber);
    PutByte(message, offset, BoolToUBYTE(mFollowSurface));
}

bool cPAFLSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, pafl = 0;
    bool follow = false;
    if (!cChannelBasedSoftSetting::UnpackMessage(message, offset) || !GetVersion(message, offset, true, version)
        || !GetByte(message, offset, pafl))
        return false;
    // Version 1 carried no follow byte.
    if (version >= 2 && !GetBool(message, offset, follow))
        return false;
    mPAFLNumber = pafl;
    mFollowSurface = follow;
    return true;
}

void cPAFLSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::WriteToBBSRAM(slot, offset, length);
    if (offset == start)
        return;
    slot[offset++] = mPAFLNumber;
    slot[offset++] = BoolToUBYTE(mFollowSurface);
}

bool cPAFLSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!cChannelBasedSoftSetting::ReadFromBBSRAM(slot, offset, length))
        return false;
    mPAFLNumber = slot[offset++];
    mFollowSurface = UBYTEToBool(slot[offset++]);
    return true;
}

// The colour does not make a PAFL key a different key.
bool cPAFLSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cPAFLSoftSetting*>(&other);
    return o && other.mFunction == SOFT_FUNCTION_PAFL && mChannel == o->mChannel && mPAFLNumber == o->mPAFLNumber
        && mFollowSurface == o->mFollowSurface;
}
