#include "KQXCommon/SoftSettings/LEDOnlySoftSetting.h"

void cLEDOnlySoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    PackBaseDataMessage(message, offset);
}

bool cLEDOnlySoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    return UnpackBaseDataMessage(message, offset);
}

void cLEDOnlySoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    WriteBaseDataToBBSRAM(slot, offset, length);
}

bool cLEDOnlySoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    return ReadBaseDataFromBBSRAM(slot, offset, length);
}
