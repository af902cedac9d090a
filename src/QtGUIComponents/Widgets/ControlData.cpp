#include "QtGUIComponents/Widgets/ControlData.h"

#include "QtGUIComponents/Widgets/ControlContext.h"

cControlData::cControlData(sControlContext* context) : mControlContext(context) {}

cControlData::~cControlData() = default;

int cControlData::GetExternalControlFlags() const
{
    return mControlContext != nullptr ? mControlContext->mExternalControlFlags : 0;
}

cExternalControllerManagerBase* cControlData::GetExternalControllerManager() const
{
    return mControlContext != nullptr ? mControlContext->mExternalControllerManager : nullptr;
}
