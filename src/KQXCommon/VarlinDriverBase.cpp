#include "KQXCommon/VarlinDriverBase.h"

#include "KQXCommon/VarlinNetObject.h"

cVarlinDriverBase::cVarlinDriverBase(cUSBManager* usbManager, const char* name, cNonVolatileStorageManager* storage)
    : cUSBDriverBase(usbManager)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
    , mVarlinNetObject(new cVarlinNetObject(storage, this, mName.c_str()))
{
}

cVarlinDriverBase::~cVarlinDriverBase()
{
    // The net object goes first: nothing reaches the driver through it afterwards.
    delete mVarlinNetObject;
    mVarlinNetObject = nullptr;
}
