#pragma once

#include "QtGUIComponents/JXNetDrivers/DriverTestSupport.h"
#include "QtGUIComponents/Widgets/ControlContext.h"
#include "QtGUIComponents/Widgets/ControlData.h"

#include <QString>
#include <vector>

// A screen's encoder manager that also notes every connection it is asked for.
class cRecordingControllerManager : public cTestControllerManager
{
public:
    struct sRequest
    {
        QObject* mObject;
        std::string mName;
        UWORD mValueParameter;
        UWORD mRangeParameter;
        int mControlType;
    };
    void ConnectWidget(QObject* Object, const char* ObjectName, UWORD ValueParameter, UWORD RangeParameter,
                       eControlType ControlType) override
    {
        mRequests.push_back({Object, ObjectName != nullptr ? ObjectName : "", ValueParameter, RangeParameter,
                             static_cast<int>(ControlType)});
        cTestControllerManager::ConnectWidget(Object, ObjectName, ValueParameter, RangeParameter, ControlType);
    }
    std::vector<sRequest> mRequests;
};

// One screen's control record with its manager; external control on unless told otherwise.
class cQMLBackendFixture : public cDriverFixture
{
protected:
    void SetUp() override
    {
        cDriverFixture::SetUp();
        mContext.mExternalControlFlags = 1;
        mContext.mExternalControllerManager = &mManager;
    }

    cRecordingControllerManager mManager;
    sControlContext mContext;
    cControlData mControlData{&mContext};
};
