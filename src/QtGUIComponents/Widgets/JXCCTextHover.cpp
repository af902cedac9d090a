#include "QtGUIComponents/Widgets/JXCCTextHover.h"

#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

cJXCCTextHover::cJXCCTextHover(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const cJXCCFormat* format,
                               QWidget* parent)
    : cTwinTextWidget(valueStyle, unitsStyle, parent), mBoundingWidget(parent)
{
    mInterpreter = new cJXCCValueInterpreterQObject(0, format, this);
    mOpacityEffect = new QGraphicsOpacityEffect(this);
    mOpacityEffect->setOpacity(0.0);
    setGraphicsEffect(mOpacityEffect);
    mOpacityEffect->setEnabled(true);
    mOpacityAnimation = new QPropertyAnimation(mOpacityEffect, "opacity", this);
    mHideTimer = new QTimer(this);
    mHideTimer->setSingleShot(true);
    mHideTimer->setInterval(mDisplayTime);
    connect(mHideTimer, &QTimer::timeout, this, &cJXCCTextHover::HideValue, Qt::QueuedConnection);
    mEnabled = false;
    HideValueImmediately(true);
    ConnectValueInterpreter(mInterpreter);
    // Queued behind the interpretation that ShowValue asks for, so the texts are new when
    // they are measured.
    connect(this, &cJXCCTextHover::TriggerUpdateWidth, this, &cJXCCTextHover::UpdateWidth, Qt::QueuedConnection);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double cJXCCTextHover::GetOpacity() const
{
    return mOpacityEffect->opacity();
}

void cJXCCTextHover::ShowValue(UWORD value, int x, int y, bool above, bool show)
{
    mAnchorX = x;
    mAnchorY = y;
    mAbove = above;
    mInterpreter->SetInterpretedValue(value);
    emit TriggerUpdateWidth(show);
}

void cJXCCTextHover::UpdateWidth(bool ShowValue)
{
    const QSize value = GetValueDisplay()->sizeHint();
    const QSize units = GetUnitsDisplay()->sizeHint();
    setFixedSize(value.width() + units.width(), qMax(value.height(), units.height()));
    MoveToAnchor(mAnchorX, mAnchorY, mAbove);
    if (mSkipNextFadeIn)
    {
        mSkipNextFadeIn = false;
        return;
    }
    if (mEnabled && ShowValue)
        AnimateValueText();
}

void cJXCCTextHover::MoveToAnchor(int x, int y, bool above)
{
    mAnchorX = x;
    mAnchorY = y;
    mAbove = above;
    const int w = width();
    const int h = height();
    const int boundW = mBoundingWidget != nullptr ? mBoundingWidget->width() : 0;
    const int boundH = mBoundingWidget != nullptr ? mBoundingWidget->height() : 0;
    int left = x - w / 2;
    if (left < 0)
        left = 0;
    else if (left + w >= boundW)
        left = boundW - w - 1;
    int top = above ? y - h : y;
    if (top < 0)
        top = 0;
    else if (top + h >= boundH)
        top = boundH - h - 1;
    move(left, top);
}

void cJXCCTextHover::AnimateValueText()
{
    mSkipNextFadeIn = false;
    mOpacityAnimation->stop();
    mOpacityAnimation->setDuration(mFadeInTime);
    mOpacityAnimation->setStartValue(mOpacityEffect->opacity());
    mOpacityAnimation->setEndValue(1.0);
    mOpacityAnimation->start(QAbstractAnimation::KeepWhenStopped);
    mHideTimer->start(mDisplayTime);
}

void cJXCCTextHover::HideValue()
{
    mOpacityAnimation->stop();
    mOpacityAnimation->setDuration(mFadeOutTime);
    mOpacityAnimation->setStartValue(1.0);
    mOpacityAnimation->setEndValue(0.0);
    mOpacityAnimation->start();
}

void cJXCCTextHover::HideValueImmediately(bool skipNextFadeIn)
{
    mHideTimer->stop();
    mOpacityAnimation->stop();
    mOpacityAnimation->setStartValue(mOpacityEffect->opacity());
    mOpacityAnimation->setDuration(1);
    mOpacityAnimation->setEndValue(0.0);
    mOpacityAnimation->start();
    if (skipNextFadeIn)
        mSkipNextFadeIn = true;
}

void cJXCCTextHover::SetHoverEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!enabled)
        HideValueImmediately(false);
}

void cJXCCTextHover::SetDurations(int fadeInMs, int displayMs, int fadeOutMs)
{
    mFadeInTime = fadeInMs;
    mDisplayTime = displayMs;
    mFadeOutTime = fadeOutMs;
    mHideTimer->setInterval(displayMs);
}
