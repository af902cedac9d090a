#pragma once

#include "JXNet/Core/JXTypes.h"
#include <string>

class cChannelMapper;
class cNonVolatileStorageManager;
class cUSBDriverBase;

// Analogue inputs reached over an expander link.
class cStageBoxVarlinAnalogueInputDriver
{
public:
    cStageBoxVarlinAnalogueInputDriver(cUSBDriverBase* linkDriver, cNonVolatileStorageManager* storage, cChannelMapper* channelMapper, const char* nameFormat, UBYTE count, bool remote, UBYTE slot);
    virtual ~cStageBoxVarlinAnalogueInputDriver();
    cStageBoxVarlinAnalogueInputDriver(const cStageBoxVarlinAnalogueInputDriver&) = delete;
    cStageBoxVarlinAnalogueInputDriver& operator=(const cStageBoxVarlinAnalogueInputDriver&) = delete;

    cUSBDriverBase* GetLinkDriver() const { return mLinkDriver; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    const char* GetNameFormat() const { return mNameFormat.c_str(); }
    UBYTE GetCount() const { return mCount; }
    bool GetRemote() const { return mRemote; }
    UBYTE GetSlot() const { return mSlot; }

private:
    cUSBDriverBase* mLinkDriver;
    cNonVolatileStorageManager* mStorage;
    cChannelMapper* mChannelMapper;
    std::string mNameFormat;
    UBYTE mCount;
    bool mRemote;
    UBYTE mSlot;
};
