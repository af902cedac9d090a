#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cNonVolatileStorageManager;
class cUSBDriverBase;

// Digital outputs reached over an expander link.
class cStageBoxVarlinDigitalOutputDriver
{
public:
    cStageBoxVarlinDigitalOutputDriver(cUSBDriverBase* linkDriver, cNonVolatileStorageManager* storage, const char* nameFormat, UBYTE count, bool remote);
    virtual ~cStageBoxVarlinDigitalOutputDriver();
    cStageBoxVarlinDigitalOutputDriver(const cStageBoxVarlinDigitalOutputDriver&) = delete;
    cStageBoxVarlinDigitalOutputDriver& operator=(const cStageBoxVarlinDigitalOutputDriver&) = delete;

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
