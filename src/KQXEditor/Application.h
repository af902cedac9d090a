#pragma once

#include "Common/Qt/FileLocations.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/ApplicationStageboxInterface.h"
#include "KQXCommon/ApplicationStates.h"
#include "KQXCommon/ApplicationSurfaceInterface.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"
#include "KQXEditor/ApplicationStateFilter.h"
#include "KQXEditor/SurfaceQmlBackEnd.h"

#include <QAbstractSocket>
#include <QMutex>
#include <QSize>
#include <functional>
#include <string>

class QWidget;
class cCoreboxSceneHeaderGetter;
class cEditorMeteringRepeater;
class cHistogramManager;
class cJXNetTCPServer;
class cNonVolatileStorageManager;
class cQQuickWidgetWithOwnContext;
class cQuentaBox;
class cRemoteConnectionManager;
class cSurfaceRoleManager;
class cTransparentMouseWidget;
class cUSBHotPlugFileManager;
class cUserInterfaceDialog;

// The one application object of a life. It builds the in-process mixing system, follows
// the connection of surface and rack through its two state machines and hosts the
// touch-screen user interface with its QML views.
class cApplication : public cApplicationBase, public cApplicationStageboxInterface, public cApplicationSurfaceInterface
{
    Q_OBJECT
    Q_PROPERTY(cSurfaceQmlBackEnd* surfaceQmlBackEnd READ GetSurfaceQmlBackEnd NOTIFY surfaceQmlBackEndChanged)
    Q_PROPERTY(float widthScalingFactor READ GetWidthScalingFactor WRITE SetWidthScalingFactor NOTIFY widthScalingFactorChanged)
    Q_PROPERTY(float heightScalingFactor READ GetHeightScalingFactor WRITE SetHeightScalingFactor NOTIFY heightScalingFactorChanged)
    Q_PROPERTY(float maxButtonSizeMM READ GetMaxButtonSizeMM CONSTANT)
    Q_PROPERTY(bool windowedTouchScreen READ GetWindowedTouchScreen NOTIFY windowedTouchScreenChanged)
    Q_PROPERTY(float windowedTouchScreenSize READ GetWindowedTouchScreenSize NOTIFY windowedTouchScreenSizeChanged)

public:
    static constexpr UWORD INVALID_CONNECTION_ID = 0xFFFF;
    static constexpr const char* VERSION_TEXT = "V1.72 - Rev. 44700";

    // What one unit's connection went through, as the connection table reported it.
    struct sUnitConnectionState
    {
        UWORD mConnectionId = INVALID_CONNECTION_ID;
        std::string mLostCommsHostName;
        bool mDisconnectionReported = false;
        bool mErrorOccurred = false;
        int mSocketError = -1;
    };

    // The values a discovery object gives about its unit when it reports.
    struct sDiscoveredUnit
    {
        UWORD mConnectionId = INVALID_CONNECTION_ID;
        sUnitFailureDetails mDetails;
        std::string mIPAddress = "127.0.0.1";
        std::string mNamePrefix;
        sMixerConfigurationSettings mMixerConfiguration;
    };

    static void CreateInstance();
    static cApplication* Instance();
    static void DeleteInstance();

    explicit cApplication(eAppType appType = APP_TYPE_EDITOR);
    ~cApplication() override;

    void StartApplication(QWidget* mainWindow, cRemoteConnectionManager* manager);

    cSurface* GetSurface() override;
    virtual cUserInterfaceDialog* GetUserInterfaceDialog();
    virtual cUserInterfaceDialog* GetSettingsUserInterfaceDialog();
    virtual cUserInterfaceDialog* GetExternalUserInterfaceDialog();
    virtual cQuentaBox* GetQuentaBox();
    // Null until the rack has answered.
    cCoreboxSceneHeaderGetter* GetSceneHeaderGetter() const { return mSceneHeaderGetter; }
    // cActionTickParent: nothing to do on a tick.
    void ActionTickHook() override {}
    bool CurrentUserHasPermission(eUserPermissions permission) override;

    // cApplicationStageboxInterface
    void MixerConfigurationChanged(UBYTE flag, bool changed) override;
    void InputConfigurationChanged() override;
    void StageBoxConnectionTimeout() override;
    void StageBoxConnected() override;
    void StageBoxVersionMissmatch() override;
    void StageBoxUnitTypeInvalid() override;
    // cApplicationSurfaceInterface
    void SurfaceConnectionTimeout() override;
    void SurfaceUnitTypeInvalid() override;
    void SurfaceVersionMissmatch() override;
    void SurfaceConnected() override;
    void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) override;
    void SurfacePAFLNumberChanged(UBYTE number) override;

    // Gives the in-process rack's answer, which moves the life on to loading its user
    // interface. Stands in for the discovery objects until they report the in-process units
    // themselves; then the launcher no longer calls it.
    void AnswerForInProcessUnits();

    void RequestSafeShutdown(bool quit) override;
    static void SafeShutDown(bool quit);
    void SetRecallInProgress(bool inProgress);
    void ConnectionFailed(eTouchScreenConnectionFailedSubTypes subType);

    // The touch-screen user interface.
    static void SetupUIScaling();
    void CreateUserInterface();
    void LoadUserInterface();
    void ConnectUserInterface();
    void RebuildUserInterface(bool windowedChanged, bool scaleChanged);
    void DestroyUserInterface();
    // The launcher's name for the teardown after the event loop.
    void TearDownUserInterface() { DestroyUserInterface(); }
    void FitMouseOverlay(const QSize& mainWindowSize);

    Q_INVOKABLE void setTouchscreenSettings(bool windowed, float size);

    // Services offered to the screens.
    Q_INVOKABLE void openAboutDialog();
    Q_INVOKABLE void openHelpManual();
    static QString AboutTitle();
    static QString AboutText();
    // Records this version as the last one that started.
    void CheckFirmwareVersionCompatibility();
    static void UpdateFirmwareHistory(const QString& path);
    // Stores the name (at most 16 characters) and shuts the life down so it takes effect.
    void SetSurfaceHostName(const char* name);
    void WriteSurfaceHostNameToFile();
    // The surface's current role number; 0 without a surface or its role manager.
    UBYTE GetSurfaceRole();

    cSurfaceQmlBackEnd* GetSurfaceQmlBackEnd() const { return mSurfaceQmlBackEnd; }
    float GetWidthScalingFactor() const { return mWidthScalingFactor; }
    void SetWidthScalingFactor(float factor);
    float GetHeightScalingFactor() const { return mHeightScalingFactor; }
    void SetHeightScalingFactor(float factor);
    float GetMaxButtonSizeMM() const { return 15.0f; }
    bool GetWindowedTouchScreen() const { return mWindowedTouchScreen; }
    float GetWindowedTouchScreenSize() const { return mWindowedTouchScreenSize; }

    eSurfaceApplicationState GetSurfaceApplicationState() const { return mSurfaceApplicationState; }
    eTouchScreenApplicationState GetTouchscreenApplicationState() const { return mTouchscreenApplicationState; }
    eTouchScreenConnectionFailedSubTypes GetConnectionFailedSubType() const { return mConnectionFailedSubType; }
    sUnitConnectionState GetSurfaceConnectionState() const;
    sUnitConnectionState GetStageBoxConnectionState() const;
    // Surface reported lost comms, surface lost comms reported, rack lost comms reported.
    void GetLostCommsFlags(bool& surfaceReported, bool& surface, bool& stagebox) const;
    const char* GetSurfaceHostName() const { return mSurfaceHostName; }
    eAppType GetAppType() const { return mAppType; }

    cJXNetTCPServer* GetTCPServer() const { return mTCPServer; }
    cHistogramManager* GetHistogramManager() const { return mHistogramManager; }
    cEditorMeteringRepeater* GetEditorMeteringRepeater() const { return mEditorMeteringRepeater; }
    cQQuickWidgetWithOwnContext* GetQMLView() const { return mQMLView; }
    QWidget* GetWindowedTouchScreenWindow() const { return mWindowedTouchScreenWindow; }
    QWidget* GetMainWindow() const { return mMainWindow; }
    cQQuickWidgetWithOwnContext* GetLeftPanelView() const { return mLeftPanelView; }
    cQQuickWidgetWithOwnContext* GetRightPanelView() const { return mRightPanelView; }
    cTransparentMouseWidget* GetMouseOverlay() const { return mMouseOverlay; }

    // Each start-up and teardown step reports its name here (tests follow the order).
    static void SetStepTraceHook(std::function<void(const char*)> hook);
    // The TCP server's port for the lives that follow; tests use 0 (any free port).
    static void SetTCPServerPort(quint16 port);

signals:
    void SetSurfaceApplicationState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType = SCFST_INVALID_STATE);
    void SetTouchscreenApplicationState(eTouchScreenApplicationState state,
                                        eTouchScreenConnectionFailedSubTypes subType = TSCFST_INVALID_STATE);
    void SurfacePAFLNumberChangedSignal(UBYTE number);
    void surfaceQmlBackEndChanged();
    void widthScalingFactorChanged();
    void heightScalingFactorChanged();
    void windowedTouchScreenChanged();
    void windowedTouchScreenSizeChanged();
    void UserInterfaceDialogChanged();

public slots:
    void SurfaceApplicationStateSlot(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType = SCFST_INVALID_STATE);
    void TouchscreenApplicationStateSlot(eTouchScreenApplicationState state,
                                         eTouchScreenConnectionFailedSubTypes subType = TSCFST_INVALID_STATE);
    void LostComms(UWORD id, std::string hostName);
    void ConnectionDisconnected(UWORD id, std::string hostName, bool errorOccurred, QAbstractSocket::SocketError socketError);
    void CloseApplication();
    void SetTopLevelFocus();
    void UpdateWindowedTouchScreenVisibility();
    void WaitForIncubation();

protected:
    // What the discovery objects report about their units; the in-process units answer
    // with neutral values.
    virtual sDiscoveredUnit ReadSurfaceDiscovery() const;
    virtual sDiscoveredUnit ReadStageBoxDiscovery() const;
    virtual void CreateSurfaceDiscoveryObject(const char* namePrefix);
    virtual void CreateStageBoxDiscoveryObject(const char* namePrefix, bool discoveryFlag);
    // The surface core's parameter memory; null while there is no surface core.
    virtual cNonVolatileStorageManager* GetSurfaceStorage();
    // The surface core's role manager; null while there is no surface core.
    virtual cSurfaceRoleManager* GetSurfaceRoleManager();

private:
    void CreateRackRoot();
    void CreateSurfaceCore();
    void DeleteSurfaceCoreAndRackRoot();
    void SurfaceActionStateChange(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType);
    void TouchscreenActionStateChange(eTouchScreenApplicationState state, eTouchScreenConnectionFailedSubTypes subType);
    void QueueSafeShutDown(bool quit);
    void RememberConnectionId(sUnitConnectionState& record, UWORD connectionId);
    void ConnectDialogSignals();
    void SetPanelSources();
    void StoreWindowGeometry();
    void EmitLostCommsStates();
    static void TraceStep(const char* step);

    cCoreboxSceneHeaderGetter* mSceneHeaderGetter = nullptr;
    cJXNetTCPServer* mTCPServer = nullptr;
    cHistogramManager* mHistogramManager = nullptr;
    eSurfaceApplicationState mSurfaceApplicationState = SAS_INITIALISING;
    eTouchScreenApplicationState mTouchscreenApplicationState = TSAS_INITIALISING;
    bool mQuitOnSafeShutdown = false;
    char mSurfaceHostName[17] = {};
    eTouchScreenConnectionFailedSubTypes mConnectionFailedSubType = TSCFST_INVALID_STATE;
    bool mSurfaceReportedLostComms = false;
    bool mSurfaceLostCommsReported = false;
    bool mStageBoxLostCommsReported = false;
    cEditorMeteringRepeater* mEditorMeteringRepeater = nullptr;
    eAppType mAppType;
    sUnitConnectionState mSurfaceConnection;
    sUnitConnectionState mStageBoxConnection;
    cQuentaBox* mQuentaBox = nullptr;
    cSurface* mSurface = nullptr;
    QWidget* mMainWindow = nullptr;
    cQQuickWidgetWithOwnContext* mQMLView = nullptr;
    cUserInterfaceDialog* mUserInterfaceDialog = nullptr;
    QWidget* mWindowedTouchScreenWindow = nullptr;
    cQQuickWidgetWithOwnContext* mLeftPanelView = nullptr;
    cQQuickWidgetWithOwnContext* mRightPanelView = nullptr;
    cTransparentMouseWidget* mMouseOverlay = nullptr;
    cUSBHotPlugFileManager* mUSBHotPlugFileManager = nullptr;
    cSurfaceQmlBackEnd* mSurfaceQmlBackEnd = nullptr;
    cRemoteConnectionManager* mRemoteConnectionManager = nullptr;
    float mWidthScalingFactor = 1.0f;
    float mHeightScalingFactor = 1.0f;
    bool mWindowedTouchScreen = false;
    float mWindowedTouchScreenSize = 1.0f;
    bool mWaitingForIncubationToStart = false;

    // The connection table reports on its own thread; the flags, ids and host names it
    // writes are read on the GUI thread.
    mutable QMutex mConnectionMutex;
};
