#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace
{
constexpr int kNearMargin = 20;
constexpr int kHoldMilliseconds = 1000;
} // namespace

cSwitchWidget::cSwitchWidget(QWidget* parent) : cSwitchControlWidget(parent)
{
    // States set on a driver's thread reach the GUI thread queued, by the type's name.
    static const int sStateType = qRegisterMetaType<UBYTE>("UBYTE");
    Q_UNUSED(sStateType);
    resize(1, 1);
    connect(this, &cSwitchWidget::StateChangedSignal, this, &cSwitchWidget::StateChangeReceived);
}

cSwitchWidget::~cSwitchWidget()
{
    EmitAboutToBeDeleted();
}

void cSwitchWidget::SetStyle(QString style, bool labelShiftsWhenPressed)
{
    mStyle = style;
    mLabelShiftsWhenPressed = labelShiftsWhenPressed;
    if (style.contains(QLatin1String("MOMENTARY_")))
        mMomentary = true;
    // An unknown style answers 0 states; the switch keeps a count it can step through.
    const UBYTE states = cSwitchImageFactory::Instance()->GetDefaultNumberOfSwitchStates(style);
    if (states != 0)
        mNumberOfStates = states;
    if (parentWidget() != nullptr && size() != QSize(1, 1))
        MakeImages();
    else
        mImagesPending = true;
}

void cSwitchWidget::MakeImages()
{
    mSwitchImages = cSwitchImageFactory::Instance()->CreateSwitchImages(width(), height(), mStyle);
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::RebuildImages()
{
    if (mSwitchImages != nullptr && !mStyle.isEmpty())
        MakeImages();
}

void cSwitchWidget::SetSwitchImages(cSwitchImages* images)
{
    // A null set leaves the switch drawing itself with the count it has.
    mSwitchImages = images;
    if (images != nullptr && images->GetNumberOfStates() != 0)
        mNumberOfStates = images->GetNumberOfStates();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::SetPressAndHoldEnabled(bool enabled)
{
    mPressAndHold = enabled;
    if (enabled && mPressAndHoldTimer == nullptr)
    {
        mPressAndHoldTimer = new QTimer(this);
        mPressAndHoldTimer->setSingleShot(true);
        mPressAndHoldTimer->setInterval(kHoldMilliseconds);
        connect(mPressAndHoldTimer, &QTimer::timeout, this, &cSwitchWidget::PressAndHoldTimeout);
    }
}

bool cSwitchWidget::IsPressAndHoldTimerActive() const
{
    return mPressAndHoldTimer != nullptr && mPressAndHoldTimer->isActive();
}

void cSwitchWidget::StartHoldTimer()
{
    if (mPressAndHoldTimer != nullptr)
        mPressAndHoldTimer->start();
}

void cSwitchWidget::StopHoldTimer()
{
    if (mPressAndHoldTimer != nullptr)
        mPressAndHoldTimer->stop();
}

void cSwitchWidget::PressAndHoldTimeout()
{
    if (mRadioBehaviour)
    {
        emit Pressed();
        return;
    }
    SetState(GetNextState());
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::SetDisplayNextState(bool displayNext)
{
    mDisplayNextState = displayNext;
    const UBYTE current = mCurrentState;
    mShownState = displayNext ? static_cast<UBYTE>((current + 1) % mNumberOfStates) : current;
    UpdateLabel();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::SetImageMargins(int top, int right, int bottom, int left)
{
    mImageMarginTop = top;
    mImageMarginRight = right;
    mImageMarginBottom = bottom;
    mImageMarginLeft = left;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::SetImageMargins(int horizontal, int vertical)
{
    SetImageMargins(vertical, horizontal, vertical, horizontal);
}

void cSwitchWidget::SetLabelAlignment(int alignment)
{
    if (mLabel != nullptr)
        mLabel->SetAlignment(alignment);
}

void cSwitchWidget::SetLabelLeft(int left)
{
    mLabelLeft = left;
    PlaceLabel();
}

void cSwitchWidget::SetNumberOfStates(UWORD count)
{
    if (count > 256)
    {
        LogError(JX_HERE,
                 "NumberOfStates must be less that 256, the maximum number of discrete states a UBYTE can have");
        return;
    }
    // Every state computation divides by the count.
    if (count == 0)
        return;
    mNumberOfStates = count;
}

UBYTE cSwitchWidget::GetNextState() const
{
    return static_cast<UBYTE>((mCurrentState + 1) % mNumberOfStates);
}

void cSwitchWidget::SetState(UBYTE State)
{
    if (State == mCurrentState)
        return;
    const UWORD count = mNumberOfStates;
    if (State < count)
    {
        // A driver and a touch may set the state at once: only the one that changed it reports.
        if (mCurrentState.exchange(State) == State)
            return;
        mShownState = mDisplayNextState ? static_cast<UBYTE>((State + 1) % count) : State;
        EmitStateChanged();
        return;
    }
    LogError(JX_HERE, "SwitchValue out of range (%d), mNumberOfStates: %d,  mCurrentState: %d", State,
             count, mCurrentState.load());
    LogError(JX_HERE, "For: %s", qPrintable(objectName()));
}

void cSwitchWidget::EmitStateChanged()
{
    emit StateChangedSignal(mCurrentState);
}

void cSwitchWidget::StateChangeReceived()
{
    // Two threads setting the state at once may leave the shown state of the one that lost;
    // the last change's signal comes here after both.
    const UBYTE current = mCurrentState;
    mShownState = mDisplayNextState ? static_cast<UBYTE>((current + 1) % mNumberOfStates) : current;
    UpdateLabel();
    cDrawingUtility::ThreadSafeUpdate(this);
}

const sTextStyle& cSwitchWidget::StyleInForce() const
{
    if (!isEnabled())
        return mDisabledTextStyle;
    return mShownState != 0 ? mOnTextStyle : mOffTextStyle;
}

void cSwitchWidget::SetTextStyles(const sTextStyle& off, const sTextStyle& on, const sTextStyle& disabled)
{
    mOffTextStyle = off;
    mOnTextStyle = on;
    mDisabledTextStyle = disabled;
    if (mLabel != nullptr)
    {
        mLabel->SetTextStyle(StyleInForce());
        return;
    }
    mLabel = new cTextDisplay(mShownState != 0 ? mOnLabelText : mOffLabelText, StyleInForce(), this);
    PlaceLabel();
}

void cSwitchWidget::SetOnOffTextStyles(const sTextStyle& off, const sTextStyle& on)
{
    SetTextStyles(off, on, off);
}

void cSwitchWidget::SetLabelText(QString offText, QString onText)
{
    mOffLabelText = offText;
    mOnLabelText = onText;
    if (mLabel == nullptr)
    {
        LogError(JX_HERE, "Call to SetLabelText() for unconstructed label! (use SetFonts() initially). Using "
                          "default styles for now.");
        SetTextStyles(sTextStyle(), sTextStyle(), sTextStyle());
    }
    mLabel->SetText(mShownState != 0 ? mOnLabelText : mOffLabelText);
    if (objectName().isEmpty())
    {
        QString name = offText;
        StripEscapeCharacters(name);
        SetSquishName(name);
    }
}

void cSwitchWidget::SetLabelText(QString Label)
{
    SetLabelText(Label, Label);
}

QString cSwitchWidget::GetLabelText() const
{
    return mShownState != 0 ? mOnLabelText : mOffLabelText;
}

void cSwitchWidget::SetManualOnColour(const QColor& colour)
{
    mManualOnColour = colour;
    if (mSwitchImages != nullptr)
        LogError(JX_HERE, "SetManualOnColour called but mSwitchImages have been set. Manual painting ignored.");
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::UpdateLabel()
{
    if (mLabel == nullptr)
        return;
    mLabel->SetTextStyle(StyleInForce());
    mLabel->SetText(GetLabelText());
    if (mLabelShiftsWhenPressed)
        mLabel->move(mLabelLeft, mPressed ? 2 : 1);
}

void cSwitchWidget::PlaceLabel()
{
    if (mLabel != nullptr)
        mLabel->setGeometry(mLabelLeft, 1, width() - 4, height() - 2);
}

QSize cSwitchWidget::sizeHint() const
{
    return QSize(40, 20);
}

void cSwitchWidget::Press()
{
    mPressed = true;
    if (!mManualStateOnly)
    {
        if (mMomentary)
            SetState(static_cast<UBYTE>(1 % mNumberOfStates));
        else if (mActOnPress && !(mRadioBehaviour && mShownState != 0))
        {
            if (mPressAndHold)
                StartHoldTimer();
            else
                SetState(GetNextState());
        }
    }
    cDrawingUtility::ThreadSafeUpdate(this);
    if (mRadioBehaviour && mPressAndHold)
    {
        // The hold emits Pressed instead.
        StartHoldTimer();
        return;
    }
    emit Pressed();
}

void cSwitchWidget::Release(bool nearButton)
{
    StopHoldTimer();
    if (!isEnabled())
        return;
    mPressed = false;
    if (!mManualStateOnly)
    {
        if (mMomentary)
            SetState(0);
        else if (!mActOnPress && nearButton)
            SetState(GetNextState());
    }
    cDrawingUtility::ThreadSafeUpdate(this);
    if (nearButton)
        emit Released();
}

void cSwitchWidget::Drag(bool nearButton)
{
    if (nearButton == mPressed)
        return;
    mPressed = nearButton;
    if (nearButton && mPressAndHold)
        StartHoldTimer();
    else if (!nearButton)
        StopHoldTimer();
    UpdateLabel();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cSwitchWidget::TouchBegin(QPoint)
{
    if (isEnabled())
        Press();
}

void cSwitchWidget::TouchUpdate(QPoint position)
{
    Drag(cUIUtility::IsInsideWithMargin(rect(), position, kNearMargin));
}

void cSwitchWidget::TouchEnd(QPoint position)
{
    Release(cUIUtility::IsInsideWithMargin(rect(), position, kNearMargin));
}

void cSwitchWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        Press();
}

void cSwitchWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release(cUIUtility::IsMouseEventNearWidget(this, event));
}

void cSwitchWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        Drag(cUIUtility::IsMouseEventNearWidget(this, event));
}

void cSwitchWidget::resizeEvent(QResizeEvent*)
{
    PlaceLabel();
    if (mImagesPending)
    {
        mImagesPending = false;
        MakeImages();
    }
    else if (mSwitchImages != nullptr && !mStyle.isEmpty())
        MakeImages();
}

void cSwitchWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        UpdateLabel();
        cDrawingUtility::ThreadSafeUpdate(this);
    }
    cSwitchControlWidget::changeEvent(event);
}

void cSwitchWidget::paintEvent(QPaintEvent*)
{
    if (mSwitchImages != nullptr)
    {
        const cSwitchImages::eDisplayState look = !isEnabled() ? cSwitchImages::eDisabled
                                                  : mPressed   ? cSwitchImages::ePressed
                                                               : cSwitchImages::eNormal;
        mSwitchImages->Paint(this, mShownState, look, mImageMarginTop, mImageMarginRight, mImageMarginBottom,
                             mImageMarginLeft);
        return;
    }
    // The switch's own look: a rounded, shaded key.
    const int w = width() - mImageMarginLeft - mImageMarginRight - 2;
    const int h = height() - mImageMarginTop - mImageMarginBottom - 2;
    if (w <= 0 || h <= 0)
        return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), h / 5, h / 5);

    QColor base;
    QLinearGradient gradient;
    if (mShownState != 0)
    {
        base = QColor(255, 255, 255, 190);
        QColor on = mManualOnColour;
        on.setAlpha(255);
        gradient = QLinearGradient(0, 0, w, h);
        gradient.setColorAt(0.0, on);
        gradient.setColorAt(1.0, on.darker(200));
    }
    else
    {
        base = QColor(0, 0, 0, 255);
        QColor first = mManualOnColour.darker(450);
        first.setAlpha(128);
        QColor second = first.darker(500);
        second.setAlpha(128);
        gradient = QLinearGradient(w / 2, 0, w / 2, h);
        gradient.setColorAt(0.0, first);
        gradient.setColorAt(1.0, second);
    }

    QPixmap key(w, h);
    key.fill(Qt::transparent);
    {
        QPainter painter(&key);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, base);
        painter.setPen(QPen(QBrush(Qt::black), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(gradient);
        painter.drawPath(shape);
        QLinearGradient highlight(w / 2, 0, w / 2, h / 2);
        highlight.setColorAt(0.0, QColor(255, 255, 255, 180));
        highlight.setColorAt(1.0, QColor(255, 255, 255, 90));
        painter.fillPath(shape, highlight);
    }
    if (!isEnabled())
    {
        QPixmap shade = key;
        {
            QPainter painter(&shade);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(shade.rect(), QColor(50, 50, 50, 180));
        }
        QPainter painter(&key);
        painter.drawPixmap(0, 0, shade);
    }
    else if (mPressed)
    {
        const QSize shrunk(qRound(w * 0.95), qRound(h * 0.95));
        QPixmap pressed(w, h);
        pressed.fill(Qt::transparent);
        QPainter painter(&pressed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(w / 2 - shrunk.width() / 2, h / 2 - shrunk.height() / 2), shrunk), key);
        painter.end();
        key = pressed;
    }
    QPainter painter(this);
    painter.drawPixmap(mImageMarginLeft, mImageMarginTop, key);
}
