#include "QtGUIComponents/Widgets/BasicMeterWidget.h"

#include "JXNet/Core/LogFunctions.h"

#include <QPainter>
#include <algorithm>

cBasicMeterWidget::cBasicMeterWidget(QWidget* parent) : QWidget(parent)
{
    resize(3, 123);
    // Emitted on the syscall thread, delivered on the GUI thread.
    connect(this, &cBasicMeterWidget::UpdateThisRect, this, &cBasicMeterWidget::UpdateRect);
}

int cBasicMeterWidget::GetMaxPixels()
{
    const int alignment = mAlignment.load();
    switch (alignment)
    {
    case 0:
        return height();
    case 1:
        return width();
    default:
        LogError(JX_HERE, "Unhandled Alignment: %d", alignment);
        return height();
    }
}

void cBasicMeterWidget::SetLevelInPixels(int level)
{
    const int old = mLevelPixels.load();
    if (level == old)
        return;
    const QRect band = ChangedBand(std::min(old, level), std::max(old, level));
    mLevelPixels = level;
    RequestRectUpdate(band);
}

void cBasicMeterWidget::SetLevelAndPeakInPixels(int level, int peak)
{
    const int oldLevel = mLevelPixels.load();
    const int oldPeak = mPeakPixels.load();
    if (level == oldLevel && peak == oldPeak)
        return;
    mLevelPixels = level;
    mPeakPixels = peak;
    const int lo = std::min({oldLevel, oldPeak, level, peak});
    const int hi = std::max({oldLevel, oldPeak, level, peak});
    RequestRectUpdate(ChangedBand(lo, hi));
}

QRect cBasicMeterWidget::ChangedBand(int lo, int hi)
{
    const int w = width();
    const int h = height();
    const int alignment = mAlignment.load();
    switch (alignment)
    {
    case 0:
        return QRect(QPoint(0, h - hi), QPoint(w - 1, h - lo));
    case 1:
        return QRect(QPoint(lo, 0), QPoint(hi, h - 1));
    default:
        LogError(JX_HERE, "Unhandled Alignment: %d", alignment);
        return rect();
    }
}

void cBasicMeterWidget::RequestRectUpdate(const QRect& rect)
{
    if (gMeterRepaintEnabled && isVisible() && rect.isValid())
        emit UpdateThisRect(rect);
}

void cBasicMeterWidget::UpdateRect(QRect DirtyRect)
{
    update(DirtyRect);
}

void cBasicMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mUnlinked)
    {
        painter.drawPixmap(0, 0, mInactivePixmap);
        return;
    }
    const int w = width();
    const int h = height();
    const int level = mLevelPixels.load();
    const int peak = mPeakPixels.load();
    // Source and target rectangles are the same: the pictures have the bar's size.
    auto copy = [&](const QPixmap& pixmap, const QRect& r) { painter.drawPixmap(r, pixmap, r); };
    int alignment = mAlignment.load();
    bool withPeak = true;
    if (alignment != 0 && alignment != 1)
    {
        LogError(JX_HERE, "Unhandled Alignment: %d", alignment);
        alignment = 0;
        withPeak = false;
    }
    const bool fromStart = mFillFromStart || !withPeak;
    if (alignment == 0 && fromStart)
    {
        if (h - level != 0)
            copy(mInactivePixmap, QRect(0, 0, w, h - level));
        if (level != 0)
            copy(mActivePixmap, QRect(0, h - level, w, level));
        if (withPeak && peak != level)
            copy(mActivePixmap, QRect(0, h - peak, w, 1));
    }
    else if (alignment == 0)
    {
        if (level != 0)
            copy(mInactivePixmap, QRect(0, h - level, w, level));
        if (h - level != 0)
            copy(mActivePixmap, QRect(0, 0, w, h - level));
        if (peak != level)
            copy(mActivePixmap, QRect(0, peak, w, 1));
    }
    else if (mFillFromStart)
    {
        if (w - level != 0)
            copy(mInactivePixmap, QRect(level, 0, w - level, h));
        if (level != 0)
            copy(mActivePixmap, QRect(0, 0, level, h));
        if (peak != level)
            copy(mActivePixmap, QRect(peak, 0, 1, h));
    }
    else
    {
        if (level != 0)
            copy(mInactivePixmap, QRect(0, 0, level, h));
        if (w - level != 0)
            copy(mActivePixmap, QRect(level, 0, w - level, h));
        if (peak != level)
            copy(mActivePixmap, QRect(w - peak, 0, 1, h));
    }
}
