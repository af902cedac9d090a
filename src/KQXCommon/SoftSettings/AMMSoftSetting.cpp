#include "KQXCommon/SoftSettings/AMMSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cAMMSoftSetting::cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber,
                                 eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_AMM_CONTROL, colour), mMode(mode), mAMMNumber(ammNumber), mInputNumber(inputNumber)
{
    if (ammNumber > AMM_4)
        LogError(JX_HERE, "AMM number exceeds maximum");
}

UWORD cAMMSoftSetting::GetSizeofData() const { return 7; }
cSoftSetting* cAMMSoftSetting::Clone() const { return new cAMMSoftSetting(*this); }

void cAMMSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, mMode);
    PutByte(message, offset, mAMMNumber);
    PutByte(message, offset, mInputNumber);
}

bool cAMMSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, mode = 0, amm = 0, input = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetByte(message, offset, mode) || !GetByte(message, offset, amm) || !GetByte(message, offset, input))
        return false;
    mMode = static_cast<eAMMSoftSettingMode>(mode);
    mAMMNumber = static_cast<eAMMNumber>(amm);
    mInputNumber = input;
    CheckFunction(SOFT_FUNCTION_AMM_CONTROL);
    return true;
}

void cAMMSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (!WriteBaseDataToBBSRAM(slot, offset, length))
        return;
    slot[offset++] = mMode;
    slot[offset++] = mAMMNumber;
    slot[offset++] = mInputNumber;
}

bool cAMMSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mMode = static_cast<eAMMSoftSettingMode>(slot[offset++]);
    mAMMNumber = static_cast<eAMMNumber>(slot[offset++]);
    mInputNumber = slot[offset++];
    CheckFunction(SOFT_FUNCTION_AMM_CONTROL);
    return true;
}

// Only the field the mode uses tells two keys apart.
bool cAMMSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cAMMSoftSetting*>(&other);
    if (!o || !cSoftSetting::IsEqual(other) || mMode != o->mMode)
        return false;
    return mMode == AMM_SOFT_SETTING_IN_OUT ? mAMMNumber == o->mAMMNumber : mInputNumber == o->mInputNumber;
}
