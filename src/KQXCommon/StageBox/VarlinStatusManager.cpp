#include "KQXCommon/StageBox/VarlinStatusManager.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/AudioSource.h"

namespace
{
constexpr UWORD kFirstDeviceStatus = PARAMETER_BASE + 21;

// Byte positions within a device status message.
enum : UWORD
{
    BYTE_PRESENT = 9,
    BYTE_BOARD_ID = 10,
    BYTE_UPDATE_STATE = 14,
    BYTE_LOCKED = 15,
    BYTE_PSU1 = 16,
    BYTE_PSU2 = 17,
    BYTE_LINK_A = 18,
    BYTE_LINK_B = 19,
    BYTE_CARDS = 22,
    BYTE_THRU = 26,
};

bool IsAnalogueInputCode(UBYTE code)
{
    return code == 1 || code == 5 || code == 9 || code == 10;
}

UBYTE Flag(UBYTE value)
{
    return value != 0 ? 1 : 0;
}
} // namespace

int cVarlinStatusManager::mCurrentVexalinkConnection = 0;

cVarlinStatusManager::cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                                           UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mParent(parent)
    , mLocation(location)
{
}

cVarlinStatusManager::~cVarlinStatusManager()
{
    UnregisterNetworkObject();
}

void cVarlinStatusManager::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + DEVICES)
    {
        SetDeviceStatus(static_cast<UBYTE>(message.mMethod - PARAMETER_BASE), message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cVarlinStatusManager::SetWatchedObject(const char* objectName)
{
    mWatchedObject = objectName != nullptr ? objectName : "";
    for (UWORD i = 0; i < DEVICES && i < mNumberOfParameters; ++i)
        QueueParameterLink(mWatchedObject.c_str(), static_cast<UWORD>(kFirstDeviceStatus + i), mObjectName,
                           static_cast<UWORD>(PARAMETER_BASE + i), false, false, true);
}

eVarlinDevice cVarlinStatusManager::GetVarlinDeviceFromDeviceID(UBYTE id)
{
    if (id < DEVICES)
        return static_cast<eVarlinDevice>(id);
    LogError(JX_HERE, "Unknown Device ID %d", id);
    return VARLIN_DEVICE_INVALID;
}

UBYTE cVarlinStatusManager::GetVarlinDeviceIDFromDevice(eVarlinDevice device)
{
    if (device >= 0 && device < DEVICES)
        return static_cast<UBYTE>(device);
    LogError(JX_HERE, "Unknown Device %d", static_cast<int>(device));
    return 0;
}

UBYTE cVarlinStatusManager::GetNumberOfIOCardsForUnitType(eVarlinUnitType unitType)
{
    switch (unitType)
    {
    case VARLIN_UNIT_VQ32: return 4;
    case VARLIN_UNIT_VQ168: return 2;
    case VARLIN_UNIT_VQ164W: return 2;
    case VARLIN_UNIT_UNKNOWN: return 0;
    default:
        LogError(JX_HERE, "Unhandled VarlinDevice %d", static_cast<int>(unitType));
        return 0;
    }
}

eVarlinUnitType cVarlinStatusManager::GetUnitTypeForBoardId(UBYTE boardId)
{
    switch (boardId)
    {
    case 0: case 1: return VARLIN_UNIT_VQ32;
    case 4: case 16: return VARLIN_UNIT_VQ168;
    case 12: case 20: case 24: case 32: case 36: return VARLIN_UNIT_VQ164W;
    case 8: case 9: case 29: case EMPTY_BOARD_ID: return VARLIN_UNIT_UNKNOWN;
    default:
        LogError(JX_HERE, "Unhandled BoardId %d", boardId);
        return VARLIN_UNIT_UNKNOWN;
    }
}

const cVarlinStatusManager::sVarlinDeviceState& cVarlinStatusManager::GetDeviceState(UBYTE id) const
{
    static const sVarlinDeviceState empty;
    return id < DEVICES ? mDevices[id] : empty;
}

eVarlinUnitType cVarlinStatusManager::GetVarlinUnitType(UBYTE id) const
{
    return id < DEVICES ? GetUnitTypeForBoardId(mDevices[id].mBoardId) : VARLIN_UNIT_UNKNOWN;
}

void cVarlinStatusManager::SetDeviceStatus(UBYTE id, const cJXNetMessage& message)
{
    if (id >= DEVICES)
        return;
    if (message.mLength < STATUS_LENGTH)
    {
        LogError(JX_HERE, "%s: device status %d too short (%d bytes, %d needed)", mObjectName, id, message.mLength,
                 STATUS_LENGTH);
        return;
    }
    sVarlinDeviceState next;
    next.mPresent = Flag(message.GetUBYTE(BYTE_PRESENT));
    next.mBoardId = message.GetUBYTE(BYTE_BOARD_ID);
    next.mUpdateState = message.GetUBYTE(BYTE_UPDATE_STATE);
    next.mLocked = Flag(message.GetUBYTE(BYTE_LOCKED));
    next.mPSU1Good = Flag(message.GetUBYTE(BYTE_PSU1));
    next.mPSU2Good = Flag(message.GetUBYTE(BYTE_PSU2));
    next.mLinkA = Flag(message.GetUBYTE(BYTE_LINK_A));
    next.mLinkB = Flag(message.GetUBYTE(BYTE_LINK_B));
    for (UBYTE slot = 0; slot < CARD_SLOTS; ++slot)
        next.mIOCards[slot] = message.GetUBYTE(static_cast<UWORD>(BYTE_CARDS + slot));
    next.mThruMode = Flag(message.GetUBYTE(BYTE_THRU));

    sVarlinDeviceState& record = mDevices[id];
    bool cardsDiffer = false;
    for (UBYTE slot = 0; slot < CARD_SLOTS; ++slot)
        cardsDiffer = cardsDiffer || next.mIOCards[slot] != record.mIOCards[slot];
    const bool topology = next.mPresent != record.mPresent || cardsDiffer;
    const eVarlinLocation location = static_cast<eVarlinLocation>(mLocation);
    const eVarlinDevice device = static_cast<eVarlinDevice>(id);
    // The parent hears of the change with the unit type the position had until now.
    if (topology && mParent != nullptr)
        mParent->VarlinStatusNotify(location, device, GetVarlinUnitType(id));

    if (next.mPresent != record.mPresent)
    {
        record.mPresent = next.mPresent;
        DevicePresentChanged(id);
    }
    if (next.mBoardId != record.mBoardId)
    {
        record.mBoardId = next.mBoardId;
        DeviceBoardIdChanged(id);
    }
    if (next.mUpdateState != record.mUpdateState)
    {
        record.mUpdateState = next.mUpdateState;
        DeviceUpdateStateChanged(id);
    }
    if (next.mLocked != record.mLocked)
    {
        record.mLocked = next.mLocked;
        DeviceLockedChanged(id);
    }
    if (next.mPSU1Good != record.mPSU1Good)
    {
        record.mPSU1Good = next.mPSU1Good;
        DevicePSU1GoodChanged(id);
    }
    if (next.mPSU2Good != record.mPSU2Good)
    {
        record.mPSU2Good = next.mPSU2Good;
        DevicePSU2GoodChanged(id);
    }
    if (next.mLinkA != record.mLinkA)
    {
        record.mLinkA = next.mLinkA;
        DeviceLinkAChanged(id);
    }
    if (next.mLinkB != record.mLinkB)
    {
        record.mLinkB = next.mLinkB;
        DeviceLinkBChanged(id);
    }
    if (cardsDiffer)
    {
        for (UBYTE slot = 0; slot < CARD_SLOTS; ++slot)
            record.mIOCards[slot] = next.mIOCards[slot];
        DeviceIOCardsChanged(id);
    }
    if (next.mThruMode != record.mThruMode)
    {
        record.mThruMode = next.mThruMode;
        DeviceThruModeChanged(id);
    }
    if (topology && mParent != nullptr)
        mParent->VarlinDeviceStatusChanged(location, device, GetVarlinUnitType(id));
}

bool cVarlinStatusManager::CheckCard(UBYTE id, UBYTE slot)
{
    if (id >= DEVICES)
    {
        LogError(JX_HERE, "DeviceID out of range: %d >= %d", id, DEVICES);
        return false;
    }
    if (slot >= CARD_SLOTS)
    {
        LogError(JX_HERE, "SlotNumber out of range: %d >= %d", slot, CARD_SLOTS);
        return false;
    }
    return true;
}

bool cVarlinStatusManager::IsIOCardFitted(UBYTE id, UBYTE slot) const
{
    return id < DEVICES && slot < CARD_SLOTS && mDevices[id].mIOCards[slot] != 0;
}

bool cVarlinStatusManager::IsAnalogueInputCard(UBYTE id, UBYTE slot) const
{
    return CheckCard(id, slot) && IsAnalogueInputCode(mDevices[id].mIOCards[slot]);
}

bool cVarlinStatusManager::IsDigitalInputCard(UBYTE id, UBYTE slot) const
{
    return CheckCard(id, slot) && mDevices[id].mIOCards[slot] == 3;
}

bool cVarlinStatusManager::IsDeviceAnalogueInputCard(eVarlinDevice device, UBYTE slot) const
{
    return IsAnalogueInputCard(static_cast<UBYTE>(device), slot);
}

bool cVarlinStatusManager::IsDeviceDigitalInputCard(eVarlinDevice device, UBYTE slot) const
{
    return IsDigitalInputCard(static_cast<UBYTE>(device), slot);
}

bool cVarlinStatusManager::IsAudioSourceAtVarlinLocation(eVarlinLocation location, const sAudioSource& source)
{
    const UWORD n = source.mSourceNumber;
    switch (source.mSourceType)
    {
    case 1:
        if (n >= 12 && n <= 43)
            return location == VARLIN_LOCATION_SURFACE;
        if (n >= 44 && n <= 171)
            return location == VARLIN_LOCATION_SURFACE_PORT_4;
        if (n >= 172 && n <= 299)
            return location == VARLIN_LOCATION_SURFACE_PORT_5;
        return false;
    case 2: case 3: case 4:
        // A port's card is on the surface while that port carries the surface link.
        if (mCurrentVexalinkConnection == 0 || mCurrentVexalinkConnection == 1)
            return location == static_cast<int>(source.mSourceType - 1);
        if (mCurrentVexalinkConnection == static_cast<int>(source.mSourceType))
            return location == VARLIN_LOCATION_SURFACE;
        return false;
    case 5: case 6:
        return location == VARLIN_LOCATION_COREBOX;
    default:
        return false;
    }
}

bool cVarlinStatusManager::FindSourceCard(const sAudioSource& source, UBYTE& device, UBYTE& slot) const
{
    const UWORD n = source.mSourceNumber;
    UWORD index = 0;
    UBYTE primary = 0;
    switch (source.mSourceType)
    {
    case 1:
        if (n >= 12 && n <= 43)
            index = static_cast<UWORD>(n - 12);
        else if (n >= 44 && n <= 171)
        {
            index = static_cast<UWORD>((n - 44) % 32);
            primary = static_cast<UBYTE>(((n - 44) / 32) * 2);
        }
        else if (n >= 172 && n <= 299)
        {
            index = static_cast<UWORD>((n - 172) % 32);
            primary = static_cast<UBYTE>(((n - 172) / 32) * 2);
        }
        else
            return false;
        break;
    case 2: case 3: case 4:
        if (mCurrentVexalinkConnection == static_cast<int>(source.mSourceType))
        {
            if (n < 12 || n > 43)
                return false;
            index = static_cast<UWORD>(n - 12);
        }
        else
        {
            if (n >= 128)
                return false;
            index = static_cast<UWORD>(n % 32);
            primary = static_cast<UBYTE>((n / 32) * 2);
        }
        break;
    case 5:
        if (n >= 32)
            return false;
        index = n;
        break;
    case 6:
        if (n >= 32)
            return false;
        index = n;
        primary = 4;
        break;
    default:
        return false;
    }
    // The upper sixteen sockets of a block are the secondary's when it is there.
    if (index >= 16 && mDevices[primary + 1].mPresent != 0)
    {
        device = static_cast<UBYTE>(primary + 1);
        slot = static_cast<UBYTE>(index / 8 - 2);
        return true;
    }
    if (mDevices[primary].mPresent == 0)
        return false;
    device = primary;
    slot = static_cast<UBYTE>(index / 8);
    return true;
}

bool cVarlinStatusManager::IsAudioSourcePresent(const sAudioSource& source) const
{
    UBYTE device = 0;
    UBYTE slot = 0;
    if (!FindSourceCard(source, device, slot))
        return false;
    if ((device & 1) != 0)
        return true;
    return slot < 2 || slot < GetNumberOfIOCardsForUnitType(GetVarlinUnitType(device));
}

bool cVarlinStatusManager::IsAnalogueInputSource(const sAudioSource& source) const
{
    UBYTE device = 0;
    UBYTE slot = 0;
    return FindSourceCard(source, device, slot) && slot < CARD_SLOTS && IsAnalogueInputCode(mDevices[device].mIOCards[slot]);
}

bool cVarlinStatusManager::IsDigitalInputSource(const sAudioSource& source) const
{
    UBYTE device = 0;
    UBYTE slot = 0;
    return FindSourceCard(source, device, slot) && slot < CARD_SLOTS && mDevices[device].mIOCards[slot] == 3;
}
