#include "StageBox/Core/ChannelMapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"

void cChannelMapper::CreateOutputPolarity(cNonVolatileStorageManager* storage)
{
    if (mOutputPolarity == nullptr)
        mOutputPolarity.reset(new cOutputPolarity("Output Socket Polarity", storage, this));
}





void cChannelMapper::VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType)
{
    cVarlinStatusManager* status = nullptr;
    UWORD base = 0;
    int firstInput = 0;
    const int id = static_cast<int>(device);
    if (location == VARLIN_LOCATION_COREBOX)
    {
        status = mLocationZeroStatus;
        base = LINK_INPUT_COEFFICIENTS;
        switch (id)
        {
        case 0: firstInput = 0; break;
        case 1: firstInput = 16; break;
        case 4: firstInput = 32; break;
        case 5: firstInput = 48; break;
        default:
            LogError(JX_HERE, "Unhandled VarlinDevice %d", id);
            firstInput = 0;
            break;
        }
    }
    else if (location >= VARLIN_LOCATION_COREBOX_PORT_1 && location <= VARLIN_LOCATION_COREBOX_PORT_3)
    {
        status = mPortBStatus != nullptr ? mPortBStatus[location - 1] : nullptr;
        base = SLOT_INPUT_COEFFICIENTS;
        firstInput = 128 * (location - 1) + 16 * cVarlinStatusManager::GetVarlinDeviceIDFromDevice(device);
    }
    else
    {
        LogError(JX_HERE, "Unhandled VarlinLocation %d", static_cast<int>(location));
        return;
    }
    // Without the location's status the cards are unknown, and the trims are left alone.
    if (status == nullptr)
        return;
    const UBYTE deviceId = static_cast<UBYTE>(id);
    const UBYTE cards = cVarlinStatusManager::GetNumberOfIOCardsForUnitType(unitType);
    const SLONG unity = cCoeffLookup::GetCoeffQ27(0, 0, 0);
    std::lock_guard<std::mutex> lock(mCoefficientMutex);
    for (UBYTE slot = 0; slot < cards; ++slot)
    {
        if (deviceId < cVarlinStatusManager::DEVICES && status->IsAnalogueInputCard(deviceId, slot))
            continue;
        for (int k = firstInput + 8 * slot; k < firstInput + 8 * slot + 8; ++k)
        {
            const int index = base + 2 * k;
            if (index + 1 >= COEFFICIENTS)
                break;
            SetCoefficientPair(static_cast<UWORD>(index), unity);
        }
    }
}
