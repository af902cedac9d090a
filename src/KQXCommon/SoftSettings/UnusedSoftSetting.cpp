#include "KQXCommon/SoftSettings/UnusedSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"

void cUnusedSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
}

bool cUnusedSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version))
        return false;

    return true;
}

void cUnusedSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    WriteBaseDataToBBSRAM(slot, offset, length);
}

bool cUnusedSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    CheckFunction(SOFT_FUNCTION_UNUSED);
    return true;
}
