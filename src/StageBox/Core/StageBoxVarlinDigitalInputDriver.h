#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cNonVolatileStorageManager;
class cUSBDriverBase;

// Digital inputs reached over an expander link.
class cStageBoxVarlinDigitalInputDriver
{
public:
    cStageBoxVarlinDigitalInputDriver(cUSBDriverBase* linkDriver, cNonVolatileStorageManager* storage, const char* nameFormat, UBYTE count, bool remote);
    virtual ~cStageBoxVarlinDigitalInputDriver();
    cStageBoxVarlinDigitalInputDriver(const cStageBoxVarlinDigitalInputDriver&) = delete;
    cStageBoxVarlinDigitalInputDriver& operator=(const cStageBoxVarlinDigitalInputDriver&) = delete;

    cUSBDriverBase* GetLinkDriver() const { return mLinkDriver; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    const char* GetNameFormat() const { return mNameFormat.c_str(); }
    UBYTE GetCount() const { return mCount; }
    bool GetRemote() const { return mRemote; }

private:
    cUSBDriverBase* mLinkDriver;
    cNonVolatileStorageManager* mStorage;
    std::string mNameFormat;
    UBYTE mCount;
    bool mRemote;
};
