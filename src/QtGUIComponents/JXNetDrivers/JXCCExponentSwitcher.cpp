#include "QtGUIComponents/JXNetDrivers/JXCCExponentSwitcher.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"

cJXCCExponentSwitcher::cJXCCExponentSwitcher(const char* name, cJXCCValueInterpreterQObject* interpreter,
                                             double exponentOff, double exponentOn, QObject* parent)
    : QObject(parent)
    , cNetObject(name, 2, false, false)
    , mValueInterpreter(interpreter)
    , mExponentOff(exponentOff)
    , mExponentOn(exponentOn)
{
    if (mValueInterpreter != nullptr)
        mValueInterpreter->SetExponent(mExponentOff);
}

cJXCCExponentSwitcher::~cJXCCExponentSwitcher()
{
    UnregisterNetworkObject();
}

void cJXCCExponentSwitcher::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
    {
        LogError(JX_HERE, "No system builder for the link %s -> %s", sourcePath ? sourcePath : "",
                 mObjectName ? mObjectName : "");
        return;
    }
    sParameterLinkingCommand command(sourcePath, sourceParameter, mObjectName, PARAMETER_BASE, false, false, false);
    command.mSync = 255;
    command.mRemove = remove;
    builder->AddLinkCommandToList(command, false);
}

void cJXCCExponentSwitcher::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Message too short (%d bytes) for method %d of %s", message.mLength, message.mMethod,
                 mObjectName);
        return;
    }
    const UBYTE state = message.GetUBYTE(0);
    if (state == mState)
        return;
    mState = state;
    if (mValueInterpreter != nullptr)
        mValueInterpreter->SetExponent(state != 0 ? mExponentOn : mExponentOff);
}
