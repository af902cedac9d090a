#pragma once

#include "KQXCommon/ApplicationStates.h"

#include <QWidget>

class QLabel;

enum eTouchScreenType
{
    TST_PROCESSING = 0,
    TST_SETTINGS = 1,
    TST_UNIFIED = 2,
    TST_EXTERNAL = 3,
};

// The touch-screen user interface. Until the connected system answers it shows the
// unconnected forms that tell the user how the connection is going.
class cUserInterfaceDialog : public QWidget
{
    Q_OBJECT
public:
    enum eUnconnectedForm
    {
        UF_CONNECTING_TO_SURFACE,
        UF_CANCEL_CONNECTION,
        UF_CONNECTING_TO_STAGEBOX,
        UF_LOST_COMMS,
        UF_CONNECTION_FAILED,
        UF_NONE, // the connected user interface is up
    };

    cUserInterfaceDialog(eTouchScreenType type, int externalControlFlags, QWidget* parent);
    ~cUserInterfaceDialog() override;

    void ShowCancelConnectionForm();
    void ShowConnectingToStageBoxForm();
    void ShowLostCommsForm(bool surfaceReportedLostComms, bool surfaceLostComms, bool stageboxLostComms);
    void ShowConnectionFailedForm(eTouchScreenConnectionFailedSubTypes reason);
    void InitialEnquiryComplete();
    void SetRecallInProgress(bool inProgress, bool disconnectExternalController);

    eTouchScreenType GetTouchScreenType() const { return mType; }
    eUnconnectedForm GetUnconnectedForm() const { return mForm; }
    eTouchScreenConnectionFailedSubTypes GetFailureReason() const { return mFailureReason; }
    int GetLostCommsFormCount() const { return mLostCommsFormCount; }
    // The flags of the last lost-comms form: surface reported, surface, rack.
    void GetLostCommsFlags(bool& surfaceReported, bool& surface, bool& stagebox) const;
    bool IsRecallInProgress() const { return mRecallInProgress; }
    int GetExternalControlFlags() const { return mExternalControlFlags; }

signals:
    void TabPressed();
    void BacktabPressed();
    void TopLevelFocusRequested();
    void RemoteConnectionStateChanging();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowForm(eUnconnectedForm form, const QString& text);

    eTouchScreenType mType;
    int mExternalControlFlags;
    eUnconnectedForm mForm = UF_CONNECTING_TO_SURFACE;
    eTouchScreenConnectionFailedSubTypes mFailureReason = TSCFST_INVALID_STATE;
    bool mLostCommsFlags[3] = {false, false, false};
    int mLostCommsFormCount = 0;
    bool mRecallInProgress = false;
    QLabel* mMessage;
};
