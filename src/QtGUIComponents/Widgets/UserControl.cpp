#include "QtGUIComponents/Widgets/UserControl.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QGraphicsDropShadowEffect>
#include <QtGlobal>

cUserControl::cUserControl(int externalControlFlags, QWidget* parent)
    : cSingleTouchWidget(parent)
    , mExternalControlEnabled((externalControlFlags & 1) != 0)
    , mShowConnectedWhileTouched((externalControlFlags & 1) == 0 && (externalControlFlags & 2) != 0)
{
    connect(this, &cUserControl::RequestShow, this, &QWidget::show);
    connect(this, &cUserControl::RequestHide, this, &QWidget::hide);
}

cUserControl::~cUserControl()
{
    emit AboutToBeDeleted();
}

void cUserControl::SetSquishName(QString name)
{
    cSingleTouchWidget::SetSquishName(name);
}

void cUserControl::SetInactive(bool inactive)
{
    mInactive = inactive;
    UpdateConnectedGlow();
}

cTextDisplay* cUserControl::GetTextDisplay()
{
    LogError(JX_HERE, "GetTextDisplay was not overloaded");
    return nullptr;
}

void cUserControl::UpdateConnectedGlow()
{
    if (mDisplayedAsConnected && mGlowWhenConnected)
    {
        if (mGlowEffect == nullptr)
        {
            mGlowEffect = new QGraphicsDropShadowEffect(nullptr);
            mGlowEffect->setColor(QColor(247, 173, 52, 255));
            mGlowEffect->setBlurRadius(20);
            mGlowEffect->setOffset(0, 0);
            mGlowEffect->setEnabled(false);
            // Inside a labelled component the glow goes round the label as well.
            QWidget* parent = parentWidget();
            if (qobject_cast<cLabeledComponent*>(parent) != nullptr)
                parent->setGraphicsEffect(mGlowEffect);
            else
                setGraphicsEffect(mGlowEffect);
        }
        mGlowEffect->setEnabled(true);
    }
    else if (mGlowEffect != nullptr)
    {
        mGlowEffect->setEnabled(false);
    }
    Repaint();
}

void cUserControl::TouchTrackingEnded()
{
    if (mDragging.exchange(false))
        emit DraggingChanged(false);
}

void cUserControl::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

void cUserControl::ThreadSafeShow()
{
    emit RequestShow();
}

void cUserControl::ThreadSafeHide()
{
    emit RequestHide();
}

void cUserControl::SetConnectionBlocked(bool blocked)
{
    mConnectionBlocked = blocked;
    if (blocked && mConnectedToExternalControl)
        emit DisconnectionRequested();
}

void cUserControl::SetGlowWhenConnected(bool glow)
{
    mGlowWhenConnected = glow;
    Repaint();
}

int cUserControl::GetCurrentIntPosSquish() const
{
    return static_cast<int>(GetPosition() * 255.0f + 0.5f);
}

void cUserControl::SetCurrentIntPosSquish(int pos)
{
    float position;
    if (pos > 255)
    {
        LogError(JX_HERE, "Pos %d is greater than 255", pos);
        position = 1.0f;
    }
    else if (pos < 0)
    {
        LogError(JX_HERE, "Pos %d is negative", pos);
        position = 0.0f;
    }
    else
    {
        position = qBound(0.0f, static_cast<float>(pos) / 255.0f, 1.0f);
    }
    SetPosition(position);
}

void cUserControl::ConnectedToExternalControl()
{
    if (mConnectedToExternalControl)
        return;
    mConnectedToExternalControl = true;
    DisplayAsConnectedToExternalControl();
    emit ConnectionChanged(true);
}

void cUserControl::DisconnectedFromExternalControl()
{
    if (!mConnectedToExternalControl)
        return;
    mConnectedToExternalControl = false;
    if (mDisplayedAsConnected)
        DropConnectedLook();
    emit ConnectionChanged(false);
}

void cUserControl::SetDisplayAsConnectedToExternalControl(bool Connected)
{
    if (Connected)
        DisplayAsConnectedToExternalControl();
    else
        DisplayAsDisconnectedFromExternalControl();
}

void cUserControl::DisplayAsConnectedToExternalControl()
{
    if (mDisplayedAsConnected)
        return;
    // Without the settings object there is no say-so for the look: it stays off.
    const cUISettings* settings = cUISettings::Instance();
    if (settings == nullptr || !settings->enableDisplayAsConnected())
        return;
    mDisplayedAsConnected = true;
    UpdateConnectedGlow();
    emit DisplayAsConnected(true);
}

void cUserControl::DisplayAsDisconnectedFromExternalControl()
{
    if (mDisplayedAsConnected)
        DropConnectedLook();
}

void cUserControl::DropConnectedLook()
{
    mDisplayedAsConnected = false;
    UpdateConnectedGlow();
    emit DisplayAsConnected(false);
}

void cUserControl::PublicToggleConnection()
{
    if (!mExternalControlEnabled || (mConnectOnlyToggle && mConnectedToExternalControl) || mConnectionBlocked)
        return;
    emit ToggleConnection();
}

void cUserControl::PublicRequestConnection()
{
    if (!mExternalControlEnabled || mConnectionBlocked)
        return;
    emit ConnectionRequested();
}

void cUserControl::PublicRequestDisconnection()
{
    if (mExternalControlEnabled)
        emit DisconnectionRequested();
}

void cUserControl::Repaint()
{
    cDrawingUtility::ThreadSafeUpdate(this);
}

void SetOpaquePaintStyle(QWidget* widget)
{
    widget->setStyleSheet(QStringLiteral("background-color: rgb(50, 250, 50);"));
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
}
