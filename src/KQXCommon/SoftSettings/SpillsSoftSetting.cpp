#include "KQXCommon/SoftSettings/SpillsSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"

void cSpillsSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
}

bool cSpillsSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version))
        return false;
    CheckFunction(SOFT_FUNCTION_DCA_SPILL);
    return true;
}

void cSpillsSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    WriteBaseDataToBBSRAM(slot, offset, length);
}

bool cSpillsSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    CheckFunction(SOFT_FUNCTION_DCA_SPILL);
    return true;
}
