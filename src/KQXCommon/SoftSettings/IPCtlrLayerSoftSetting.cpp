#include "KQXCommon/SoftSettings/IPCtlrLayerSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cIPCtlrLayerSoftSetting::cIPCtlrLayerSoftSetting(eSoftFunction function, UBYTE layer, eRGBLEDColours colour)
    : cSoftSetting(function, colour), mLayer(layer)
{
}

UWORD cIPCtlrLayerSoftSetting::GetSizeofData() const { return 5; }
cSoftSetting* cIPCtlrLayerSoftSetting::Clone() const { return new cIPCtlrLayerSoftSetting(*this); }

void cIPCtlrLayerSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, mLayer);
}

bool cIPCtlrLayerSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    return UnpackBaseDataMessage(message, offset) && GetVersion(message, offset, false, version)
        && GetByte(message, offset, mLayer);
}

void cIPCtlrLayerSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (WriteBaseDataToBBSRAM(slot, offset, length))
        slot[offset++] = mLayer;
}

bool cIPCtlrLayerSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mLayer = slot[offset++];
    return true;
}

bool cIPCtlrLayerSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cIPCtlrLayerSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mLayer == o->mLayer;
}
