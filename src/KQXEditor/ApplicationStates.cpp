// The application's two state machines and the connection reports that drive them.
#include "KQXEditor/Application.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/NetworkConnection.h"
#include "KQXCommon/CoreboxSceneHeaderGetter.h"
#include "KQXCommon/TouchScreen/UIManagers/HistogramManager.h"
#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXEditor/EditorMeteringRepeater.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

void cApplication::SurfaceApplicationStateSlot(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType)
{
    switch (FilterSurfaceApplicationState(mSurfaceApplicationState, state))
    {
    case SFR_APPLY:
        SurfaceActionStateChange(state, subType);
        break;
    case SFR_IGNORE:
        break;
    case SFR_UNHANDLED_NEW:
        LogError(JX_HERE, "Unhandled ApplicationState: %d", static_cast<int>(state));
        break;
    case SFR_UNHANDLED_CURRENT:
        LogError(JX_HERE, "Unhandled mSurfaceApplicationState: %d", static_cast<int>(mSurfaceApplicationState));
        break;
    }
}

void cApplication::TouchscreenApplicationStateSlot(eTouchScreenApplicationState state,
                                                   eTouchScreenConnectionFailedSubTypes subType)
{
    switch (FilterTouchscreenApplicationState(mTouchscreenApplicationState, state))
    {
    case SFR_APPLY:
        TouchscreenActionStateChange(state, subType);
        break;
    case SFR_IGNORE:
        break;
    case SFR_UNHANDLED_NEW:
        LogError(JX_HERE, "Unhandled ApplicationState: %d", static_cast<int>(state));
        break;
    case SFR_UNHANDLED_CURRENT:
        LogError(JX_HERE, "Unhandled mTouchscreenApplicationState: %d", static_cast<int>(mTouchscreenApplicationState));
        break;
    }
}

void cApplication::SurfaceActionStateChange(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType)
{
    LogNotification(JX_HERE, "SurfaceActionStateChange SurfaceIdentification %d :: %d", static_cast<int>(state),
                    static_cast<int>(subType));
    mSurfaceApplicationState = state;
    if (mSurface != nullptr)
        if (cSurfaceIdentification* identification = mSurface->GetIdentification())
            identification->SetApplicationState(static_cast<int>(state), static_cast<int>(subType));
}

void cApplication::TouchscreenActionStateChange(eTouchScreenApplicationState state,
                                                eTouchScreenConnectionFailedSubTypes subType)
{
    mTouchscreenApplicationState = state;
    switch (state)
    {
    case TSAS_CONNECTING_TO_SURFACE:
        CreateSurfaceDiscoveryObject(mSurfaceHostName);
        break;
    case TSAS_SURFACE_CONNECTED:
        if (mUserInterfaceDialog != nullptr)
            mUserInterfaceDialog->ShowCancelConnectionForm();
        break;
    case TSAS_CONNECTING_TO_STAGEBOX:
    {
        const std::string address = ReadSurfaceDiscovery().mIPAddress;
        CreateStageBoxDiscoveryObject(address.c_str(), false);
        if (mUserInterfaceDialog != nullptr)
            mUserInterfaceDialog->ShowConnectingToStageBoxForm();
        break;
    }
    case TSAS_CONNECTED_OK:
        LoadUserInterface();
        break;
    case TSAS_CONNECTION_FAILED:
        ConnectionFailed(subType);
        break;
    case TSAS_LOST_COMMS:
        if (mUserInterfaceDialog != nullptr)
        {
            bool surfaceReported, surface, stagebox;
            GetLostCommsFlags(surfaceReported, surface, stagebox);
            mUserInterfaceDialog->ShowLostCommsForm(surfaceReported, surface, stagebox);
        }
        break;
    case TSAS_SAFE_SHUTDOWN:
        QueueSafeShutDown(mQuitOnSafeShutdown);
        break;
    default:
        LogError(JX_HERE, "Unhandled ApplicationState: %d", static_cast<int>(state));
        break;
    }
}

void cApplication::ConnectionFailed(eTouchScreenConnectionFailedSubTypes subType)
{
    mConnectionFailedSubType = subType;
    const std::string text =
        ConnectionFailedText(subType, ReadSurfaceDiscovery().mDetails, ReadStageBoxDiscovery().mDetails);
    LogError(JX_HERE, "%s", text.c_str());
    if (mUserInterfaceDialog != nullptr)
        mUserInterfaceDialog->ShowConnectionFailedForm(subType);
}

void cApplication::RequestSafeShutdown(bool quit)
{
    mQuitOnSafeShutdown = quit;
    emit SetSurfaceApplicationState(SAS_SAFE_SHUTDOWN, SCFST_INVALID_STATE);
    emit SetTouchscreenApplicationState(TSAS_SAFE_SHUTDOWN, TSCFST_INVALID_STATE);
}

void cApplication::QueueSafeShutDown(bool quit)
{
    // This runs inside one of the application's own slots: the application is deleted on a
    // later turn of the event loop, never from under its own feet.
    QPointer<cApplication> self(this);
    QTimer::singleShot(0, QCoreApplication::instance(), [self, quit] {
        if (self.isNull() || self.data() != cApplication::Instance())
            return;
        cApplication::SafeShutDown(quit);
    });
}

void cApplication::SafeShutDown(bool quit)
{
    LogNotification(JX_HERE, "System Shutdown");
    EnableActionTicks(false);
    if (cApplication* application = Instance())
    {
        // The user interface holds views and net objects of its own: it goes first.
        application->DestroyUserInterface();
        application->StopSyscallThread();
    }
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
    }
    DeleteInstance();
    if (quit)
        QCoreApplication::quit();
}

void cApplication::SetRecallInProgress(bool inProgress)
{
    if (mUserInterfaceDialog != nullptr)
        mUserInterfaceDialog->SetRecallInProgress(inProgress, true);
}

void cApplication::CloseApplication()
{
    QCoreApplication::quit();
}

// Surface reports -----------------------------------------------------------------------

void cApplication::SurfaceConnected()
{
    const sDiscoveredUnit surface = ReadSurfaceDiscovery();
    RememberConnectionId(mSurfaceConnection, surface.mConnectionId);
    if (surface.mDetails.mHardwareFailure != 0)
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_HARDWARE_FAILURE);
    else
        emit SetTouchscreenApplicationState(TSAS_SURFACE_CONNECTED, TSCFST_INVALID_STATE);
}

void cApplication::SurfaceConnectionTimeout()
{
    LogError(JX_HERE, "SurfaceConnectionTimeout");
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_CONNECTION_TIMEOUT);
}

void cApplication::SurfaceVersionMissmatch()
{
    LogError(JX_HERE, "SurfaceVersionMissmatch");
    RememberConnectionId(mSurfaceConnection, ReadSurfaceDiscovery().mConnectionId);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH);
}

void cApplication::SurfaceUnitTypeInvalid()
{
    LogError(JX_HERE, "SurfaceUnitTypeInvalid");
    RememberConnectionId(mSurfaceConnection, ReadSurfaceDiscovery().mConnectionId);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_SURFACE_UNIT_TYPE_INVALID);
}

void cApplication::SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType)
{
    switch (state)
    {
    case SAS_INITIALISING:
    case SAS_CONNECTING_TO_STAGEBOX:
    case SAS_SURFACE_HARDWARE_FAILURE:
    case SAS_CONNECTION_CANCELED:
        break;
    case SAS_CONNECTED_OK:
        emit SetTouchscreenApplicationState(TSAS_CONNECTING_TO_STAGEBOX, TSCFST_INVALID_STATE);
        break;
    case SAS_CONNECTION_FAILED:
    {
        eTouchScreenConnectionFailedSubTypes mapped;
        if (!MapSurfaceFailedSubType(subType, mapped))
        {
            LogError(JX_HERE, "Unhandled ConnectionFailedSubType: %d", static_cast<int>(subType));
            break;
        }
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, mapped);
        break;
    }
    case SAS_LOST_COMMS:
    {
        QMutexLocker lock(&mConnectionMutex);
        mSurfaceReportedLostComms = true;
    }
        emit SetTouchscreenApplicationState(TSAS_LOST_COMMS, TSCFST_INVALID_STATE);
        break;
    case SAS_SAFE_SHUTDOWN:
        emit SetTouchscreenApplicationState(TSAS_SAFE_SHUTDOWN, TSCFST_INVALID_STATE);
        break;
    default:
        LogError(JX_HERE, "Unhandled ApplicationState: %d", static_cast<int>(state));
        break;
    }
}

void cApplication::SurfacePAFLNumberChanged(UBYTE number)
{
    emit SurfacePAFLNumberChangedSignal(number);
}

// Rack reports --------------------------------------------------------------------------

void cApplication::StageBoxConnected()
{
    const sDiscoveredUnit rack = ReadStageBoxDiscovery();
    RememberConnectionId(mStageBoxConnection, rack.mConnectionId);
    if (rack.mDetails.mHardwareFailure != 0)
    {
        emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_HARDWARE_FAILURE);
        emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_HARDWARE_FAILURE);
        return;
    }
    // The repeater keeps its settings in the surface core's parameter memory.
    if (mEditorMeteringRepeater == nullptr)
        if (cNonVolatileStorageManager* storage = GetSurfaceStorage())
        {
            cRegistryLocker lock;
            mEditorMeteringRepeater = new cEditorMeteringRepeater("Metering Repeater", *storage);
            mEditorMeteringRepeater->SetMixerConfiguration(rack.mMixerConfiguration);
            mEditorMeteringRepeater->UpdateIndicatorPair();
        }
    // The surface completes itself once it knows the rack and the repeater exists; this runs
    // off the dispatch thread.
    if (mSurface != nullptr)
    {
        cRegistryLocker lock;
        mSurface->InitialiseStageBoxObjects(rack.mNamePrefix.c_str());
    }
    // Scene names for code outside the scene screens, from the rack this life talks to.
    if (mSceneHeaderGetter == nullptr)
    {
        cRegistryLocker lock;
        mSceneHeaderGetter = new cCoreboxSceneHeaderGetter("Scene Header Getter", rack.mNamePrefix.c_str());
    }
    emit SetSurfaceApplicationState(SAS_CONNECTED_OK, SCFST_INVALID_STATE);
    emit SetTouchscreenApplicationState(TSAS_CONNECTED_OK, TSCFST_INVALID_STATE);
}

void cApplication::AnswerForInProcessUnits()
{
    // The in-process rack is always there, and from the first state its answer is taken at once:
    // its discovery object reports once it has the rack's configuration.
    cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
    if (rack != nullptr && rack->FollowsRack())
        rack->SetOwner(this);
    else
        StageBoxConnected();
}

void cApplication::StageBoxConnectionTimeout()
{
    LogError(JX_HERE, "StageBoxConnectionTimeout");
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED);
}

void cApplication::StageBoxVersionMissmatch()
{
    LogError(JX_HERE, "StageBoxVersionMissmatch");
    RememberConnectionId(mStageBoxConnection, ReadStageBoxDiscovery().mConnectionId);
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
}

void cApplication::StageBoxUnitTypeInvalid()
{
    LogError(JX_HERE, "StageBoxUnitTypeInvalid");
    RememberConnectionId(mStageBoxConnection, ReadStageBoxDiscovery().mConnectionId);
    emit SetSurfaceApplicationState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_UNIT_TYPE_INVALID);
    emit SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_UNIT_TYPE_INVALID);
}

void cApplication::MixerConfigurationChanged(UBYTE flag, bool changed)
{
    if (mSurface != nullptr)
        mSurface->MixerConfigurationChanged(flag, changed);
    if (changed)
    {
        if (mEditorMeteringRepeater != nullptr)
        {
            cRegistryLocker lock;
            mEditorMeteringRepeater->SetMixerConfiguration(ReadStageBoxDiscovery().mMixerConfiguration);
            mEditorMeteringRepeater->UpdateIndicatorPair();
        }
        if (mHistogramManager != nullptr)
            emit mHistogramManager->MixerConfigurationChanged(flag);
    }
    if (flag != 0 || changed)
        if (cUIManagerHolder* holder = cUIManagerHolder::ExistingInstance())
            holder->UpdateMixerConfiguration(flag != 0);
}

void cApplication::InputConfigurationChanged()
{
    if (mSurface != nullptr)
        mSurface->InputConfigurationChanged();
    if (mHistogramManager != nullptr)
        emit mHistogramManager->InputConfigurationChanged();
    if (cUIManagerHolder* holder = cUIManagerHolder::ExistingInstance())
        holder->UpdateInputConfiguration();
}

// Connection table reports --------------------------------------------------------------

void cApplication::EmitLostCommsStates()
{
    emit SetSurfaceApplicationState(SAS_LOST_COMMS, SCFST_INVALID_STATE);
    emit SetTouchscreenApplicationState(TSAS_LOST_COMMS, TSCFST_INVALID_STATE);
}

void cApplication::LostComms(UWORD id, std::string hostName)
{
    if (id == INVALID_CONNECTION_ID)
    {
        LogError(JX_HERE, "LostComms reported for INVALID_CONNECTION_ID, %s", hostName.c_str());
        return;
    }
    {
        QMutexLocker lock(&mConnectionMutex);
        if (id == mSurfaceConnection.mConnectionId)
        {
            if (mSurfaceLostCommsReported)
            {
                LogError(JX_HERE, "LostComms allready reported for mSurfaceConnectionId: %d, %s, %s", id,
                         mSurfaceConnection.mLostCommsHostName.c_str(), hostName.c_str());
                return;
            }
            mSurfaceConnection.mLostCommsHostName = hostName;
            mSurfaceLostCommsReported = true;
        }
        else if (id == mStageBoxConnection.mConnectionId)
        {
            if (mStageBoxLostCommsReported)
            {
                LogError(JX_HERE, "LostComms allready reported for mStageboxConnectionId: %d, %s, %s", id,
                         mStageBoxConnection.mLostCommsHostName.c_str(), hostName.c_str());
                return;
            }
            mStageBoxConnection.mLostCommsHostName = hostName;
            mStageBoxLostCommsReported = true;
        }
        else
        {
            return;
        }
    }
    EmitLostCommsStates();
}

void cApplication::ConnectionDisconnected(UWORD id, std::string hostName, bool errorOccurred,
                                          QAbstractSocket::SocketError socketError)
{
    if (id == INVALID_CONNECTION_ID)
    {
        LogError(JX_HERE, "ConnectionDisconnected reported for INVALID_CONNECTION_ID, %s", hostName.c_str());
        return;
    }
    {
        QMutexLocker lock(&mConnectionMutex);
        sUnitConnectionState* record = nullptr;
        const char* which = nullptr;
        if (id == mSurfaceConnection.mConnectionId)
        {
            record = &mSurfaceConnection;
            which = "mSurfaceConnectionId";
        }
        else if (id == mStageBoxConnection.mConnectionId)
        {
            record = &mStageBoxConnection;
            which = "mStageboxConnectionId";
        }
        else
        {
            return;
        }
        if (record->mDisconnectionReported)
        {
            LogError(JX_HERE, "ConnectionDisconnected allready reported for %s: %d, %s", which, id, hostName.c_str());
            return;
        }
        record->mDisconnectionReported = true;
        record->mErrorOccurred = errorOccurred;
        record->mSocketError = static_cast<int>(socketError);
    }
    EmitLostCommsStates();
}

// The connection table's thread reads these records too.
void cApplication::RememberConnectionId(sUnitConnectionState& record, UWORD connectionId)
{
    QMutexLocker lock(&mConnectionMutex);
    record.mConnectionId = connectionId;
}

cApplication::sUnitConnectionState cApplication::GetSurfaceConnectionState() const
{
    QMutexLocker lock(&mConnectionMutex);
    return mSurfaceConnection;
}

cApplication::sUnitConnectionState cApplication::GetStageBoxConnectionState() const
{
    QMutexLocker lock(&mConnectionMutex);
    return mStageBoxConnection;
}

void cApplication::GetLostCommsFlags(bool& surfaceReported, bool& surface, bool& stagebox) const
{
    QMutexLocker lock(&mConnectionMutex);
    surfaceReported = mSurfaceReportedLostComms;
    surface = mSurfaceLostCommsReported;
    stagebox = mStageBoxLostCommsReported;
}
