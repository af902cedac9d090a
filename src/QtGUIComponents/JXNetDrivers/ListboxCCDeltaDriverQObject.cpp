#include "QtGUIComponents/JXNetDrivers/ListboxCCDeltaDriverQObject.h"

#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include <algorithm>

cListboxCCDeltaDriverQObject::cListboxCCDeltaDriverQObject(cListboxWidget* list, const char* name,
                                                           cExternalControllerManagerBase* manager)
    : QObject(list)
    , cUserControlCCDeltaDriver(list, name, 0, 0xFFFF, false, true)
    , mList(list)
    , mManager(manager)
{
    connect(mList, &cUserControl::ToggleConnection, this, &cListboxCCDeltaDriverQObject::ToggleConnection);
    connect(mList, &cUserControl::ConnectionRequested, this, &cListboxCCDeltaDriverQObject::ConnectionRequested);
    connect(mList, &cUserControl::DisconnectionRequested, this, &cListboxCCDeltaDriverQObject::DisconnectionRequested);
}

cListboxCCDeltaDriverQObject::~cListboxCCDeltaDriverQObject()
{
    if (mManager != nullptr)
        mManager->WidgetDeleted(mList);
}

void cListboxCCDeltaDriverQObject::ApplyDelta(SWORD delta)
{
    const int n = mList->GetItemCount();
    if (n <= 0 || delta == 0)
        return;
    // One step is one entry's share of the controller's range.
    const int unit = 0xFFFF / n;
    if (n < mFineRangeLimit)
    {
        const int divisor = std::max(1, std::min(static_cast<int>(mFineRangeLimit) / n, static_cast<int>(mMaxDetentsPerStep)));
        int remainder = mDeltaRemainder + delta;
        if (remainder >= divisor)
        {
            StepValue(delta, (remainder / divisor) * unit);
            remainder = remainder % divisor;
        }
        else if (remainder <= -divisor)
        {
            StepValue(delta, ((-remainder) / divisor) * unit);
            remainder = -((-remainder) % divisor);
        }
        mDeltaRemainder = static_cast<SWORD>(remainder);
        return;
    }
    StepValue(delta, std::max(1, AcceleratedSteps(delta, n)) * unit);
}

void cListboxCCDeltaDriverQObject::ConnectionRequested()
{
    if (mManager != nullptr && !mList->IsConnectedToExternalControl() && mAudioObject != nullptr)
        mManager->ConnectWidget(mList, mAudioObject->GetObjectName(), PARAMETER_BASE + 4, 0, DELTA_CONTROL);
}

void cListboxCCDeltaDriverQObject::ToggleConnection()
{
    if (mManager == nullptr)
        return;
    if (mList->IsConnectedToExternalControl())
        mManager->DisconnectWidget(mList);
    else
        ConnectionRequested();
}

void cListboxCCDeltaDriverQObject::DisconnectionRequested()
{
    if (mManager != nullptr && mList->IsConnectedToExternalControl())
        mManager->DisconnectWidget(mList);
}
