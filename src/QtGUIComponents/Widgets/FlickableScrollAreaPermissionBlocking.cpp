#include "QtGUIComponents/Widgets/FlickableScrollAreaPermissionBlocking.h"

#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"
#include "KQXCommon/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/PopupMessageInterface.h"

#include <QMouseEvent>

cFlickableScrollAreaPermissionBlocking::cFlickableScrollAreaPermissionBlocking(QWidget* parent, cLayeredParent* form,
                                                                               eUserPermissions permission,
                                                                               bool popupOnGlobalLayer)
    : cFlickableScrollArea(parent), mForm(form), mPermission(permission), mPopupOnGlobalLayer(popupOnGlobalLayer)
{
    FollowProfileManager();
}

cFlickableScrollAreaPermissionBlocking::~cFlickableScrollAreaPermissionBlocking() = default;

cPopupMessageInterface* cFlickableScrollAreaPermissionBlocking::GetPopup() const
{
    return mPopupWidget != nullptr ? mPopup : nullptr;
}

void cFlickableScrollAreaPermissionBlocking::FollowProfileManager()
{
    if (mProfileManager == nullptr)
    {
        cUIUserProfileManager* manager = cUIManagerHolder::Instance()->GetUserProfileManager();
        if (manager != nullptr)
        {
            mProfileManager = manager;
            connect(manager, &cUIUserProfileManager::PermissionChanged, this,
                    &cFlickableScrollAreaPermissionBlocking::PermissionChanged);
        }
    }
    mPermissionMissing = !UserHasPermission();
}

void cFlickableScrollAreaPermissionBlocking::SetPermission(eUserPermissions permission)
{
    mPermission = permission;
    mPermissionMissing = !UserHasPermission();
}

void cFlickableScrollAreaPermissionBlocking::PermissionChanged(bool granted, eUserPermissions permission)
{
    if (permission == mPermission)
        mPermissionMissing = !granted;
}

void cFlickableScrollAreaPermissionBlocking::SetPopupEnabled(bool enabled)
{
    if (enabled == mPopupEnabled)
        return;
    mPopupEnabled = enabled;
    if (!enabled)
        DeletePopup();
}

bool cFlickableScrollAreaPermissionBlocking::UserHasPermission()
{
    // Fails closed: nobody can be asked yet.
    cUIUserProfileManager* manager = cUIManagerHolder::Instance()->GetUserProfileManager();
    return manager != nullptr && manager->CurrentUserHasPermission(mPermission);
}

void cFlickableScrollAreaPermissionBlocking::CreatePopup()
{
    if (mForm == nullptr)
        return;
    mPopup = cPopupMessageInterface::MakeWarning(
        mForm, tr("User Permissions"),
        tr("Current user does not have permission to modify these settings"), mPopupOnGlobalLayer, true);
    mPopupWidget = mPopup != nullptr ? mPopup->GetPopupWidget() : nullptr;
}

void cFlickableScrollAreaPermissionBlocking::DeletePopup()
{
    if (mPopupWidget != nullptr)
    {
        if (mPopup->IsDisplayed())
            mPopup->Hide();
        delete mPopup;
    }
    mPopup = nullptr;
    mPopupWidget = nullptr;
}

bool cFlickableScrollAreaPermissionBlocking::CanForwardEvent(QMouseEvent* event, QObject* target)
{
    const QEvent::Type type = event->type();
    // Until connected to the manager, its answer is asked at every press and release.
    if (mProfileManager == nullptr && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease))
        FollowProfileManager();

    if (!mPermissionMissing)
    {
        if (type == QEvent::MouseButtonPress)
            mPressDelivered = true;
        else if (type == QEvent::MouseButtonRelease)
            mPressDelivered = false;
        return true;
    }
    // Without the permission nothing reaches the control: a switch acts on its press already.
    if (type == QEvent::MouseButtonPress)
        mPressDelivered = false;
    if (type != QEvent::MouseButtonRelease)
        return false;

    if (mPressDelivered)
    {
        // The permission went mid-gesture: end the press far outside the control, unclicked.
        PostLeftButtonEvent(target, QEvent::MouseMove, QPointF(-1000, -1000));
        PostLeftButtonEvent(target, QEvent::MouseButtonRelease, QPointF(-1000, -1000));
        mPressDelivered = false;
    }
    if (mPopupEnabled)
    {
        if (GetPopup() == nullptr)
            CreatePopup();
        if (GetPopup() != nullptr)
            mPopup->Display(UI_LAYER_13);
    }
    return false;
}
