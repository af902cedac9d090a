#include "QtGUIComponents/JXNetDrivers/LEDWidgetDriver.h"

#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/LEDWidgetBase.h"

cLEDWidgetDriver::cLEDWidgetDriver(cLEDWidgetBase* led, const char* name)
    : cLEDBaseDriver(name)
    , mLED(led)
{
    if (led == nullptr)
        return;
    led->SetSquishName(QString::fromLatin1(name != nullptr ? name : ""));
    mDeletionConnection = QObject::connect(
        led, &cLEDWidgetBase::AboutToBeDeleted, led,
        [this]() {
            LockRegistry();
            mLED.store(nullptr);
            UnlockRegistry();
        },
        Qt::DirectConnection);
}

cLEDWidgetDriver::~cLEDWidgetDriver()
{
    QObject::disconnect(mDeletionConnection);
    DestroyAudioObject();
}

void cLEDWidgetDriver::SetLED(UBYTE state)
{
    SetLEDState(state);
}

void cLEDWidgetDriver::SetLEDState(UBYTE state)
{
    if (cLEDWidgetBase* led = mLED.load())
        led->SetLED(state);
}

void cLEDWidgetDriver::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    const cNetObject* own = GetAudioObject();
    const char* ownName = own != nullptr && own->GetObjectName() != nullptr ? own->GetObjectName() : "";
    QueueParameterLink(sourcePath, sourceParameter, ownName, PARAMETER_BASE, false, remove != 0, true);
}
