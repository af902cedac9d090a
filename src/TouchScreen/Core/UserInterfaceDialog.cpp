#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QColor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

cUserInterfaceDialog::cUserInterfaceDialog(eTouchScreenType type, int externalControlFlags, QWidget* parent)
    : QWidget(parent)
    , mType(type)
    , mExternalControlFlags(externalControlFlags)
    , mMessage(new QLabel(this))
{
    setObjectName("cUserInterfaceDialog");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x30, 0x34, 0x3b));
    colours.setColor(QPalette::WindowText, QColor(0xc8, 0xc8, 0xc8));
    setPalette(colours);
    QVBoxLayout* layout = new QVBoxLayout(this);
    mMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(mMessage);
    ShowForm(UF_CONNECTING_TO_SURFACE, tr("Connecting to surface"));
}

cUserInterfaceDialog::~cUserInterfaceDialog() = default;

void cUserInterfaceDialog::paintEvent(QPaintEvent* event)
{
    // Its hosts mark it opaque, so Qt draws no background beneath it: every pixel is its own,
    // on screen and in the picture the main view copies.
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
}

void cUserInterfaceDialog::ShowForm(eUnconnectedForm form, const QString& text)
{
    mForm = form;
    mMessage->setText(text);
}

void cUserInterfaceDialog::ShowCancelConnectionForm()
{
    ShowForm(UF_CANCEL_CONNECTION, tr("Connecting"));
}

void cUserInterfaceDialog::ShowConnectingToStageBoxForm()
{
    ShowForm(UF_CONNECTING_TO_STAGEBOX, tr("Connecting to Corebox"));
}

void cUserInterfaceDialog::ShowLostCommsForm(bool surfaceReportedLostComms, bool surfaceLostComms, bool stageboxLostComms)
{
    mLostCommsFlags[0] = surfaceReportedLostComms;
    mLostCommsFlags[1] = surfaceLostComms;
    mLostCommsFlags[2] = stageboxLostComms;
    ++mLostCommsFormCount;
    ShowForm(UF_LOST_COMMS, tr("Communication lost"));
}

void cUserInterfaceDialog::GetLostCommsFlags(bool& surfaceReported, bool& surface, bool& stagebox) const
{
    surfaceReported = mLostCommsFlags[0];
    surface = mLostCommsFlags[1];
    stagebox = mLostCommsFlags[2];
}

void cUserInterfaceDialog::ShowConnectionFailedForm(eTouchScreenConnectionFailedSubTypes reason)
{
    mFailureReason = reason;
    ShowForm(UF_CONNECTION_FAILED, tr("Connection failed (%1)").arg(static_cast<int>(reason)));
}

void cUserInterfaceDialog::InitialEnquiryComplete()
{
    ShowForm(UF_NONE, QString());
}

void cUserInterfaceDialog::SetRecallInProgress(bool inProgress, bool)
{
    mRecallInProgress = inProgress;
}
