#include "StageBox/Core/Processing/DelaySettings.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

cDelaySettings::cDelaySettings(cNonVolatileStorageManager* storage)
    : cProcessingStore<cNetObject>(false, "Delay Settings", NUMBER_OF_PARAMETERS)
    , mBlock(storage, "Delay Settings")
{
    for (int kind = 0; kind < 3; ++kind)
    {
        mUnits[kind] = mBlock.Take<ULONG>();
        mOptions[kind] = mBlock.Take<UBYTE>();
    }
    mTemperature = mBlock.Take<UWORD>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        mBlock.WriteGuards(START_GUARD, END_GUARD);
        LoadDefaults();
    }
}

cDelaySettings::~cDelaySettings()
{
    UnregisterNetworkObject();
}

void cDelaySettings::SetAll(const UBYTE values[6], UWORD temperature)
{
    for (int kind = 0; kind < 3; ++kind)
    {
        *mUnits[kind] = values[2 * kind];
        InformUBYTE(static_cast<UWORD>(P_INPUT_UNITS + 2 * kind), values[2 * kind]);
        *mOptions[kind] = UBYTEToBool(values[2 * kind + 1]) ? 1 : 0;
        InformUBYTE(static_cast<UWORD>(P_INPUT_OPTION + 2 * kind), *mOptions[kind]);
    }
    *mTemperature = temperature;
    InformUWORD(P_TEMPERATURE, temperature);
}

void cDelaySettings::LoadDefaults()
{
    const UBYTE values[6] = {};
    SetAll(values, DEFAULT_TEMPERATURE);
}

bool cDelaySettings::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < P_INPUT_UNITS || method > P_TEMPERATURE)
        return false;
    if (!HasPayload(JX_HERE, mObjectName, message, method == P_TEMPERATURE ? 2 : 1))
        return true;
    if (method == P_TEMPERATURE)
        *mTemperature = message.GetUWORD(0);
    else
    {
        const int kind = (method - P_INPUT_UNITS) / 2;
        if ((method - P_INPUT_UNITS) % 2 == 0)
            *mUnits[kind] = message.GetUBYTE(0);
        else
            *mOptions[kind] = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
    }
    PassOn(message);
    return true;
}

void cDelaySettings::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Mismatched version numbers");
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_LENGTH))
        return;
    UBYTE values[6];
    for (int i = 0; i < 6; ++i)
        values[i] = message.GetUBYTE(static_cast<UWORD>(1 + i));
    SetAll(values, message.GetUWORD(7));
}

void cDelaySettings::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(STATUS_LENGTH);
    status.SetUBYTE(STATUS_VERSION, 0);
    for (int kind = 0; kind < 3; ++kind)
    {
        status.SetUBYTE(static_cast<UBYTE>(*mUnits[kind]), static_cast<UWORD>(1 + 2 * kind));
        status.SetUBYTE(*mOptions[kind], static_cast<UWORD>(2 + 2 * kind));
    }
    status.SetUWORD(*mTemperature, 7);
}

void cDelaySettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == P_TEMPERATURE)
        SendReplyUWORD(connectionId, handle, destinationMethod, *mTemperature);
    else if (sourceMethod >= P_INPUT_UNITS && sourceMethod < P_TEMPERATURE)
    {
        const int kind = (sourceMethod - P_INPUT_UNITS) / 2;
        const UBYTE value = (sourceMethod - P_INPUT_UNITS) % 2 == 0 ? static_cast<UBYTE>(*mUnits[kind]) : *mOptions[kind];
        SendReplyUBYTE(connectionId, handle, destinationMethod, value);
    }
    else
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
