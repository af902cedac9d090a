#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
// Disabled texts keep their fonts, so the layout stays, but draw invisibly.
const QColor kInvisibleText(0, 0, 0, 0);

QPoint Rounded(const QPointF& point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}
} // namespace

cValueWidgetBase::cValueWidgetBase(int flags, QWidget* parent) : cUserControl(flags, parent)
{
    Construct();
}

cValueWidgetBase::cValueWidgetBase(const sTextStyle& style, QSize size, int flags, int type, QWidget* parent)
    : cUserControl(flags, parent)
{
    Construct();
    setFixedSize(size);
    Init(style, style, type, nullptr);
}

cValueWidgetBase::cValueWidgetBase(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags, int type,
                                   QWidget* parent)
    : cUserControl(flags, parent)
{
    Construct();
    Init(valueStyle, unitsStyle, type, nullptr);
}

cValueWidgetBase::cValueWidgetBase(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const QImage* images,
                                   int flags, QWidget* parent)
    : cUserControl(flags, parent)
{
    Construct();
    Init(valueStyle, unitsStyle, TYPE_PLAIN, images);
}

cValueWidgetBase::~cValueWidgetBase()
{
    EmitAboutToBeDeleted();
}

void cValueWidgetBase::Construct()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
}

void cValueWidgetBase::Init(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int type,
                            const QImage* images)
{
    connect(this, &cUserControl::ConnectionChanged, this, &cValueWidgetBase::RequestSliderPixmapUpdate);
    // A driver's value may arrive on the syscall thread: the redraw is queued to the GUI thread.
    if (type == TYPE_SLIDER)
        connect(this, &cValueWidgetBase::RequestSliderPixmapUpdate, this, &cValueWidgetBase::UpdateSliderPixmap);
    else if (type == TYPE_BAR)
        connect(this, &cValueWidgetBase::RequestSliderPixmapUpdate, this, &cUserControl::Repaint);

    mType = type;
    mPosition.store(1.0f);
    mConnectedToExternalControl = false;
    mDisplayedAsConnected = false;
    mCustomImages = images;
    mValueTextStyle = valueStyle;
    mUnitsTextStyle = unitsStyle;
    mDisabledValueTextStyle = sTextStyle{valueStyle.mFont, &kInvisibleText};
    mDisabledUnitsTextStyle = sTextStyle{unitsStyle.mFont, &kInvisibleText};

    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mValueDisplay->SetSquishName(objectName() + QStringLiteral(" ValueTextDisplay"));
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    mUnitsDisplay->SetSquishName(objectName() + QStringLiteral(" UnitsTextDisplay"));
    connect(mValueDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidgetBase::LayoutTextDisplays);
    connect(mUnitsDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidgetBase::LayoutTextDisplays);

    SetGlowWhenConnected(images == nullptr);
}

void cValueWidgetBase::Init(const sTextStyle& style, int type)
{
    Init(style, style, type, nullptr);
}

void cValueWidgetBase::Setup(const sTextStyle& style, int type)
{
    Init(style, style, type, nullptr);
    Relayout();
}

void cValueWidgetBase::Setup(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int type,
                             const QImage* images)
{
    Init(valueStyle, unitsStyle, type, images);
    Relayout();
}

void cValueWidgetBase::SetValueTextStyle(const sTextStyle& style)
{
    mValueTextStyle = style;
    if (mValueDisplay != nullptr)
        mValueDisplay->SetTextStyle(style);
}

void cValueWidgetBase::SetUnitsTextStyle(const sTextStyle& style)
{
    mUnitsTextStyle = style;
    if (mUnitsDisplay != nullptr)
        mUnitsDisplay->SetTextStyle(style);
}

void cValueWidgetBase::SetTextPadding(cUIUtility::eAlignment alignment, UBYTE padding)
{
    mTextAlignment = alignment;
    mTextPadding = padding;
    LayoutTextDisplays();
}

void cValueWidgetBase::ConnectActiveDisplay()
{
    const cUISettings* settings = cUISettings::Instance();
    if (settings == nullptr || !settings->enableDisplayAsConnected() || mValueDisplay == nullptr)
        return;
    for (cTextDisplay* display : {mValueDisplay, mUnitsDisplay})
        connect(this, &cUserControl::DisplayAsConnected, display, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

void cValueWidgetBase::SetSquishName(QString name)
{
    cUserControl::SetSquishName(name);
    if (mValueDisplay != nullptr)
        mValueDisplay->SetSquishName(name + QStringLiteral("ValueTextDisplay"));
    if (mUnitsDisplay != nullptr)
        mUnitsDisplay->SetSquishName(name + QStringLiteral("UnitsTextDisplay"));
}

QString cValueWidgetBase::GetText() const
{
    if (mValueDisplay == nullptr || mUnitsDisplay == nullptr)
        return QString();
    return mValueDisplay->GetText() + QLatin1Char(' ') + mUnitsDisplay->GetText();
}

void cValueWidgetBase::ConnectValueInterpreter(QObject* interpreter)
{
    cValueInterpreterQObject* source = qobject_cast<cValueInterpreterQObject*>(interpreter);
    if (source == nullptr || mValueDisplay == nullptr)
        return;
    connect(source, &cValueInterpreterQObject::ValueTextChanged, mValueDisplay, &cTextDisplay::TextChanged);
    connect(source, &cValueInterpreterQObject::UnitsTextChanged, mUnitsDisplay, &cTextDisplay::TextChanged);
    source->UpdateText();
}

void cValueWidgetBase::SetPosition(float position)
{
    const float old = mPosition.load();
    SetPositionNoSignal(position);
    const float now = mPosition.load();
    if (now != old)
        emit PositionChanged(now);
}

void cValueWidgetBase::SetPositionNoSignal(float position)
{
    mPosition.store(position);
    emit RequestSliderPixmapUpdate();
}

void cValueWidgetBase::Relayout()
{
    updateGeometry();
    LayoutTextDisplays();
    RebuildPixmaps();
    if (mType == TYPE_SLIDER && isEnabled())
    {
        PrepareSlider();
        UpdateSliderPixmap();
    }
}

QRect cValueWidgetBase::GetTextArea() const
{
    const int reserve = mType == TYPE_SLIDER ? static_cast<int>(height() * 0.225) : 0;
    return QRect(QPoint(mTextPadding, 0), QPoint(width() - 1 - mTextPadding, height() - 1 - reserve));
}

void cValueWidgetBase::LayoutTextDisplays()
{
    if (mValueDisplay != nullptr)
        cUIUtility::LayoutTwinTextDisplays(GetTextArea(), mValueDisplay, mUnitsDisplay, mTextAlignment);
}

void cValueWidgetBase::RebuildPixmaps()
{
    if (mCustomImages != nullptr)
    {
        QPixmap* targets[3] = {&mNormalPixmap, &mConnectedPixmap, &mDisabledPixmap};
        for (int i = 0; i < 3; ++i)
        {
            QPixmap pixmap(size());
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size()), mCustomImages[i]);
            painter.end();
            *targets[i] = pixmap;
        }
    }
    else if (mType != TYPE_TEXT_ONLY && mType != TYPE_BAR)
    {
        CreateStylePixmaps();
    }
}

void cValueWidgetBase::CreateStylePixmaps()
{
    const QString tail = (mType == TYPE_SLIDER ? QStringLiteral("_SLIDER_") : QString()) + mStyleSuffix;
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mNormalPixmap = factory->GetValueBackground(size(), QStringLiteral("VALUE_INACTIVE") + tail);
    mConnectedPixmap = factory->GetValueBackground(size(), QStringLiteral("VALUE_ACTIVE") + tail);
    mDisabledPixmap = factory->GetValueBackground(size(), QStringLiteral("VALUE_DISABLED") + tail);
}

void cValueWidgetBase::DrawSlider(bool centred)
{
    if (centred)
    {
        mSliderPixmap = QPixmap(size());
        mSliderPixmap.fill(QColor(0, 0, 0, 0));
    }
    else
    {
        mSliderPixmap = QPixmap(size());
    }
    cDrawingUtility* utility = cDrawingUtility::Instance();
    if (utility != nullptr && !mSliderPixmap.isNull())
        utility->DrawSliderPixmap(mSliderPixmap, width(), height(), mPosition.load(), mDisplayedAsConnected, centred);
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cValueWidgetBase::UpdateSliderPixmap()
{
    DrawSlider(false);
}

void cValueWidgetBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    switch (mType)
    {
    case TYPE_NORMAL_ONLY:
        if (!mNormalPixmap.isNull())
            painter.drawPixmap(0, 0, mNormalPixmap);
        return;
    case TYPE_TEXT_ONLY:
        return;
    case TYPE_BAR:
    {
        if (!isEnabled())
            return;
        painter.fillRect(rect(), QColor(0, 0, 0));
        painter.setPen(QColor(0, 174, 239));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
        const int barWidth = static_cast<int>(mPosition.load() * (width() - 4));
        const int barHeight = std::max(1, height() - 4);
        painter.fillRect(QRect(2, 2, barWidth, barHeight),
                         mDisplayedAsConnected ? QColor(247, 173, 52) : QColor(189, 189, 189));
        return;
    }
    default:
        break;
    }
    const QPixmap& background =
        !isEnabled() ? mDisabledPixmap : (mDisplayedAsConnected ? mConnectedPixmap : mNormalPixmap);
    if (!background.isNull())
        painter.drawPixmap(0, 0, background);
    if (mType == TYPE_SLIDER && isEnabled() && !mSliderPixmap.isNull())
        painter.drawPixmap(0, 0, mSliderPixmap);
}

void cValueWidgetBase::resizeEvent(QResizeEvent*)
{
    Relayout();
}

void cValueWidgetBase::changeEvent(QEvent* event)
{
    cUserControl::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (mValueDisplay != nullptr)
    {
        const bool enabled = isEnabled();
        mValueDisplay->SetTextStyle(enabled ? mValueTextStyle : mDisabledValueTextStyle);
        mUnitsDisplay->SetTextStyle(enabled ? mUnitsTextStyle : mDisabledUnitsTextStyle);
    }
    Repaint();
}

void cValueWidgetBase::TouchBegin(QPoint position)
{
    if (mDragEnabled)
    {
        mSavedCursorPos = QCursor::pos();
        setCursor(Qt::BlankCursor);
    }
    if (mReportPressTime)
        emit MousePressTime(static_cast<long>(static_cast<int32_t>(QDateTime::currentMSecsSinceEpoch())));
    mLastTouchPoint = position;
    if (!mDragging.load() && (mDraggable || !mPressTogglesConnection))
    {
        mDragging.store(true);
        emit DraggingChanged(true);
    }
    if (!mDragging.load())
    {
        PublicToggleConnection();
        emit Pressed();
        return;
    }
    if (mShowConnectedWhileTouched)
    {
        DisplayAsConnectedToExternalControl();
        if (mType == TYPE_SLIDER)
            UpdateSliderPixmap();
    }
    emit Pressed();
}

void cValueWidgetBase::TouchUpdate(QPoint position)
{
    if (!mDragging.load() || !mDragEnabled)
        return;
    const int h = position.x() - mLastTouchPoint.x();
    const int v = position.y() - mLastTouchPoint.y();
    mLastTouchPoint = position;
    if (mDragPixelsPerRange == 0)
        return;
    float delta = static_cast<float>(h - v) / static_cast<float>(mDragPixelsPerRange);
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        delta *= 0.125f;
    const float next = std::clamp(mPosition.load() + delta, 0.0f, 1.0f);
    if (next != mPosition.load())
    {
        mPosition.store(next);
        emit PositionChanged(next);
        emit RequestSliderPixmapUpdate();
    }
}

void cValueWidgetBase::TouchEnd(QPoint)
{
    if (mDragEnabled)
    {
        QCursor::setPos(mSavedCursorPos);
        unsetCursor();
    }
    if (mDragging.load())
    {
        mDragging.store(false);
        emit DraggingChanged(false);
    }
    if (mShowConnectedWhileTouched)
    {
        DisplayAsDisconnectedFromExternalControl();
        if (mType == TYPE_SLIDER)
            UpdateSliderPixmap();
    }
    emit Released();
}

void cValueWidgetBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchBegin(Rounded(event->localPos()));
}

void cValueWidgetBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchEnd(Rounded(event->localPos()));
}

void cValueWidgetBase::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        TouchUpdate(Rounded(event->localPos()));
}
