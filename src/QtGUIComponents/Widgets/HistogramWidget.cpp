#include "QtGUIComponents/Widgets/HistogramWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/InnerHistogramWidget.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPainter>
#include <QThread>
#include <cstdlib>

cHistogramWidget::cHistogramWidget(QWidget* parent) : cMeterWidgetBase(parent)
{
    qRegisterMetaType<GAIN>("GAIN");
    resize(100, 30);
    mInner = new cInnerHistogramWidget(this);
    mFullScalePixels = mInner->GetMaxPixels();
    mMax = 0;
    mMin = 0;
    mEnabledLook = true;
    mScale = 0;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMargin = 2;
    connect(this, &cHistogramWidget::RequestPixmapUpdate, this, &cHistogramWidget::UpdatePixmaps);
}

cHistogramWidget::~cHistogramWidget()
{
    EmitAboutToBeDeleted();
}

void cHistogramWidget::SetupHistory(GAIN min, GAIN max, UWORD count)
{
    mMin = min;
    mMax = max;
    mInner->SetHistoryLength(count);
    mSetUp = true;
    SetOpaquePaintStyle(mInner);
    Relayout();
}

void cHistogramWidget::Relayout()
{
    mInner->setGeometry(mMargin, mMargin, width() - 2 * mMargin, height() - 2 * mMargin);
    mFullScalePixels = mInner->GetMaxPixels();
    const int range = std::abs(int(mMax) - int(mMin));
    // With Max equal to Min every value is at one end, so the scale is never used.
    mScale = range == 0 ? 0.0 : mFullScalePixels / range;
    UpdatePixmaps();
}

void cHistogramWidget::UpdatePixmaps()
{
    QString style = mEnabledLook ? QStringLiteral("HISTOGRAM") : QStringLiteral("GREY_HISTOGRAM");
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mBackground = factory->GetMeterBackground(QSize(width(), height()), style);
    style += QStringLiteral(": Min:**%1** Max:**%2** ").arg(mMin).arg(mMax);
    const QSize innerSize(mInner->width(), mInner->height());
    mInner->mActivePixmap = factory->GetMeterWithScale(innerSize, style + QStringLiteral("ACTIVE_NUMERICAL_SCALE"));
    mInner->mInactivePixmap =
        factory->GetMeterWithScale(innerSize, style + QStringLiteral("INACTIVE_NUMERICAL_SCALE"));
    cDrawingUtility::ThreadSafeUpdate(mInner);
    cDrawingUtility::ThreadSafeUpdate(this);
}

double cHistogramWidget::ConvertToSample(GAIN value) const
{
    const double full = mFullScalePixels;
    if (value <= mMin)
        return full;
    if (value >= mMax)
        return 0.0;
    return full - qBound(0.0, (int(value) - int(mMin)) * mScale, full);
}

void cHistogramWidget::LoadHistory(const cRingBuffer<GAIN>& history)
{
    cRingBuffer<double>& samples = mInner->GetSamples();
    samples.Clear();
    for (int k = 0; k < history.Size(); ++k)
        samples.Push(ConvertToSample(history.At(k)));
}

void cHistogramWidget::NewMeterValueLog(GAIN level, GAIN)
{
    // The samples belong to the GUI thread: a reading from elsewhere is queued there, and
    // dropped if the widget goes first.
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(
            this, [this, level]() { PushSample(level); }, Qt::QueuedConnection);
        return;
    }
    PushSample(level);
}

void cHistogramWidget::PushSample(GAIN value)
{
    mInner->GetSamples().Push(ConvertToSample(value));
    cDrawingUtility::ThreadSafeUpdate(mInner);
}

void cHistogramWidget::SetActive(bool enabled)
{
    mEnabledLook = enabled;
    emit RequestPixmapUpdate();
}

void cHistogramWidget::SetLinked(bool linked)
{
    mInner->mUnlinked = !linked;
    cDrawingUtility::ThreadSafeUpdate(mInner);
}

void cHistogramWidget::SetMeterSuppression(bool suppress)
{
    mInner->SetMeterSuppressed(suppress);
}

void cHistogramWidget::CacheUpdated(GAIN NewMeterValue)
{
    NewMeterValueLog(NewMeterValue, -32767);
}

void cHistogramWidget::EnabledChanged(bool Enabled)
{
    SetActive(Enabled);
}

void cHistogramWidget::paintEvent(QPaintEvent*)
{
    if (!mSetUp)
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, mBackground.width(), mBackground.height()), mBackground);
}

void cHistogramWidget::resizeEvent(QResizeEvent*)
{
    if (mSetUp)
        Relayout();
}
