#include "StageBox/Core/Processing/DigitalAttenuator.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"

#include <algorithm>

namespace
{
constexpr SWORD kOff = -32767;
} // namespace

cDigitalAttenuator::cDigitalAttenuator(cDigitalAttenuatorDriver* driver, const char* name,
                                       cNonVolatileStorageManager* storage, bool forceDefaults)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS), mDriver(driver), mBlock(storage, name)
{
    mAttenuation = mBlock.Take<SWORD>();
    mPolarity = mBlock.Take<UBYTE>();
    mMute = mBlock.Take<UBYTE>();
    mRelativeEnabled = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD) && !forceDefaults)
        Reapply();
    else
    {
        *mRelativeEnabled = 0;
        mSceneSafe = 0;
        ResetToDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    mRunningTotal = *mAttenuation;
}

cDigitalAttenuator::~cDigitalAttenuator()
{
    UnregisterNetworkObject();
}

void cDigitalAttenuator::WriteGain(SWORD gain)
{
    if (mDriver != nullptr)
        mDriver->WriteGain(gain, *mPolarity != 0);
}

void cDigitalAttenuator::Reapply()
{
    WriteGain(*mMute != 0 ? kOff : *mAttenuation);
}

void cDigitalAttenuator::InformAll()
{
    InformUWORD(P_ATTENUATION, SWORDToUWORD(*mAttenuation));
    InformUBYTE(P_POLARITY, *mPolarity);
    InformUBYTE(P_MUTE, *mMute);
    InformUBYTE(P_RELATIVE_ENABLE, *mRelativeEnabled);
}

void cDigitalAttenuator::ResetToDefaults()
{
    *mAttenuation = 0;
    mRunningTotal = 0;
    *mPolarity = 0;
    *mMute = 0;
    MarkChanged();
    WriteGain(0);
    InformAll();
}

bool cDigitalAttenuator::ParameterMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_ATTENUATION:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        MarkChanged();
        *mAttenuation = UWORDToSWORD(message.GetUWORD(0));
        mRunningTotal = *mAttenuation;
        if (*mMute == 0)
            WriteGain(*mAttenuation);
        break;
    case P_POLARITY:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        MarkChanged();
        *mPolarity = message.GetUBYTE(0) != 0 ? 1 : 0;
        if (*mMute == 0)
            WriteGain(*mAttenuation);
        break;
    case P_MUTE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        MarkChanged();
        *mMute = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        Reapply();
        break;
    case P_RELATIVE_ENABLE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        *mRelativeEnabled = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        break;
    case M_RELATIVE_CHANGE:
    {
        if (*mRelativeEnabled == 0 || !HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        // The total saturates, so that a run of nudges cannot wrap round to the other end.
        const int total = std::clamp(mRunningTotal + message.GetSWORD(0), -32767, 32767);
        mRunningTotal = static_cast<SWORD>(total);
        MarkChanged();
        *mAttenuation = static_cast<SWORD>(std::clamp(total, -int{RELATIVE_LIMIT}, int{RELATIVE_LIMIT}));
        InformUWORD(P_ATTENUATION, SWORDToUWORD(*mAttenuation));
        if (*mMute == 0)
            WriteGain(*mAttenuation);
        return true;
    }
    default:
        return false;
    }
    PassOn(message);
    return true;
}

void cDigitalAttenuator::SetStatus(const cJXNetMessage& message)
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
    const SWORD attenuation = message.GetSWORD(1);
    const UBYTE polarity = UBYTEToBool(message.GetUBYTE(3)) ? 1 : 0;
    const UBYTE mute = UBYTEToBool(message.GetUBYTE(4)) ? 1 : 0;
    if (attenuation != *mAttenuation || polarity != *mPolarity || mute != *mMute)
    {
        *mAttenuation = attenuation;
        *mPolarity = polarity;
        *mMute = mute;
        mRunningTotal = attenuation;
        Reapply();
        InformAll();
    }
    MarkChanged();
}

void cDigitalAttenuator::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(STATUS_LENGTH);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetSWORD(*mAttenuation, 1);
    status.SetUBYTE(*mPolarity, 3);
    status.SetUBYTE(*mMute, 4);
    status.SetUWORD(0, 5);
}

void cDigitalAttenuator::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_ATTENUATION: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mAttenuation)); break;
    case P_POLARITY: SendReplyUBYTE(connectionId, handle, destinationMethod, *mPolarity); break;
    case P_MUTE: SendReplyUBYTE(connectionId, handle, destinationMethod, *mMute); break;
    case P_RELATIVE_ENABLE: SendReplyUBYTE(connectionId, handle, destinationMethod, *mRelativeEnabled); break;
    default:
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
