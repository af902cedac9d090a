#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

class cJXNetMessage;

// Makes soft settings from a function code, a message or a parameter-memory slot. The base
// knows the kinds that every unit offers; derived factories add their own unit's kinds.
class cSoftSettingFactoryBase
{
public:
    cSoftSettingFactoryBase() = default;
    virtual ~cSoftSettingFactoryBase() = default;
    cSoftSettingFactoryBase(const cSoftSettingFactoryBase&) = delete;
    cSoftSettingFactoryBase& operator=(const cSoftSettingFactoryBase&) = delete;

    // A new setting with the function's defaults, owned by the caller; an unknown function
    // gives an unused setting that keeps the number.
    virtual cSoftSetting* CreateBlankSoftSetting(eSoftFunction function);

    // A new setting owned by the caller, or null when the data held no whole setting of an
    // accepted version (the reason is reported). The offset ends just behind the setting.
    cSoftSetting* CreateFromMessage(const cJXNetMessage& message, UWORD& offset);
    cSoftSetting* CreateFromMessage(const cJXNetMessage& message);
    cSoftSetting* CreateFromBBSRAM(const UBYTE* slot);
};
