#include "QtGUIComponents/Widgets/InnerHistogramWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>

cInnerHistogramWidget::cInnerHistogramWidget(QWidget* parent)
    : cBasicMeterWidget(parent), mSamples(new cRingBuffer<double>(1))
{
    resize(228, 43);
    mStep = 0.25;
}

void cInnerHistogramWidget::SetHistoryLength(UWORD count)
{
    mSamples.reset(new cRingBuffer<double>(count));
    UpdateStep();
}

uint32_t cInnerHistogramWidget::UpdateStep()
{
    mStep = double(width()) / double(mSamples->Capacity());
    return mSamples->Capacity();
}

void cInnerHistogramWidget::Repaint()
{
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cInnerHistogramWidget::resizeEvent(QResizeEvent*)
{
    UpdateStep();
}

void cInnerHistogramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.drawPixmap(QRect(0, 0, mInactivePixmap.width(), mInactivePixmap.height()), mInactivePixmap);
    if (mUnlinked)
        return;
    const double w = width();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    const int size = mSamples->Size();
    // One point a sample slot, newest at the right; slots without a sample lie on the top edge.
    // The count bounds the walk even when a zero width leaves no step.
    const int slotCount = int(mSamples->Capacity());
    for (int i = 0; i <= slotCount; ++i)
    {
        const double x = w - i * mStep;
        if (x < 0)
            break;
        const double sample = i < size ? mSamples->At(size - 1 - i) : 0.0;
        path.lineTo(x, sample);
    }
    path.lineTo(0, 0);
    path.closeSubpath();
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.drawPixmap(QRect(0, 0, mActivePixmap.width(), mActivePixmap.height()), mActivePixmap);
}
