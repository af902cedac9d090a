#pragma once

#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"

#include <QPointer>

class cLayeredParent;
class cPopupMessageInterface;
class cUIUserProfileManager;

// A flickable scroll area whose controls act only while the current user holds a permission.
// Without it a tap reaches no control and a popup says why; scrolling stays possible. Until
// the user-profile manager exists the permission counts as missing. GUI thread only.
class cFlickableScrollAreaPermissionBlocking : public cFlickableScrollArea
{
    Q_OBJECT
public:
    // form hosts the popup (its layers); null means no popup is ever made.
    cFlickableScrollAreaPermissionBlocking(QWidget* parent, cLayeredParent* form, eUserPermissions permission,
                                           bool popupOnGlobalLayer);
    ~cFlickableScrollAreaPermissionBlocking() override;

    void SetPermission(eUserPermissions permission);
    void SetPopupEnabled(bool enabled);
    bool UserHasPermission();
    void CreatePopup();
    void DeletePopup();

    bool IsPermissionMissing() const { return mPermissionMissing; }
    // Null until the first refused tap.
    cPopupMessageInterface* GetPopup() const;

public slots:
    void PermissionChanged(bool, eUserPermissions);

protected:
    bool CanForwardEvent(QMouseEvent* event, QObject* target) override;

private:
    // Connects to the holder's profile manager once it exists; until then the answer is asked anew.
    void FollowProfileManager();

    cLayeredParent* mForm;
    cPopupMessageInterface* mPopup = nullptr;
    // Guards mPopup: the popup is a child of the form and may go first.
    QPointer<QWidget> mPopupWidget;
    eUserPermissions mPermission;
    bool mPermissionMissing = false;
    bool mPopupOnGlobalLayer;
    bool mPopupEnabled = true;
    QPointer<cUIUserProfileManager> mProfileManager;
    // The control received this gesture's press, so a withheld release must still end it.
    bool mPressDelivered = false;
};
