#include "KQXCommon/SoftSettings/IPCtlrLCDViewSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"

void cIPCtlrLCDViewSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
}

bool cIPCtlrLCDViewSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version))
        return false;

    return true;
}

void cIPCtlrLCDViewSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    WriteBaseDataToBBSRAM(slot, offset, length);
}

bool cIPCtlrLCDViewSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;

    return true;
}
