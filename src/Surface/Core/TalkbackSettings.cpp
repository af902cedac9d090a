#include "Surface/Core/TalkbackSettings.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"

#include <cstring>

namespace
{
constexpr UWORD kLatchingParameter = PARAMETER_BASE;
} // namespace

cTalkbackSettings::cTalkbackSettings(const char* name, cSwitchLEDUSBDriver* switchLEDUSBDriver,
                                     cNonVolatileStorageManager* storage)
    : cNetObject(name, 1)
    , mSwitchLEDUSBDriver(switchLEDUSBDriver)
{
    if (storage != nullptr)
    {
        mStartGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "Talkback Settings guard"));
        mLatching = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UBYTE), "Talkback Settings latching"));
        mEndGuard = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "Talkback Settings guard"));
    }
    bool valid = false;
    if (mStartGuard != nullptr && mLatching != nullptr && mEndGuard != nullptr)
        valid = storage->ValidateBBSRAMBlock(mStartGuard, kStartGuard, mEndGuard, kEndGuard);
    else
    {
        mStartGuard = &mFallback[0];
        mLatching = reinterpret_cast<UBYTE*>(&mFallback[1]);
        mEndGuard = &mFallback[2];
    }
    if (!valid)
    {
        *mLatching = 1;
        std::memcpy(mStartGuard, &kStartGuard, sizeof kStartGuard);
        std::memcpy(mEndGuard, &kEndGuard, sizeof kEndGuard);
    }
    SetTalkBackSwitchLatchingState();
}

cTalkbackSettings::~cTalkbackSettings()
{
    UnregisterNetworkObject();
}

void cTalkbackSettings::SetTalkBackSwitchLatchingState()
{
    if (mSwitchLEDUSBDriver == nullptr)
    {
        LogError(JX_HERE, "mSwitchLEDUSBDriver is NULL");
        return;
    }
    mSwitchLEDUSBDriver->SetTalkSwitchLatching(*mLatching);
}

void cTalkbackSettings::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != kLatchingParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Length is wrong %d %d", message.mLength, 1);
        return;
    }
    *mLatching = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
    SetTalkBackSwitchLatchingState();
    SendToInformList(message);
}

void cTalkbackSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != kLatchingParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(*mLatching, 0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
