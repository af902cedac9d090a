#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"

#include <QPainter>

cRotaryWidgetWithMask::cRotaryWidgetWithMask(int flags, QWidget* parent) : cRotaryWidget(flags, parent)
{
}

cRotaryWidgetWithMask::~cRotaryWidgetWithMask()
{
    EmitAboutToBeDeleted();
}

void cRotaryWidgetWithMask::CreateImagePixmaps()
{
    cRotaryWidget::CreateImagePixmaps();
    if (!mBasePixmaps)
        return;
    std::unique_ptr<QPixmap[]> copies(new QPixmap[3]);
    for (int i = 0; i < 3; ++i)
        copies[i] = mBasePixmaps[i].copy();
    mMaskPixmaps = std::move(copies);
}

void cRotaryWidgetWithMask::UpdateRotatedPixmap()
{
    cRotaryWidget::UpdateRotatedPixmap();
    CutPointerFromDial();
}

void cRotaryWidgetWithMask::SetPointerPixmap(const QPixmap& pointer)
{
    const int side = qMax(int(mDiameter), 0);
    mPointerPixmap = QPixmap(side, side);
    mPointerPixmap.fill(QColor(0, 0, 0, 0));
    if (side > 0)
    {
        QPainter painter(&mPointerPixmap);
        painter.translate(mRadius, mRadius);
        painter.rotate(mImages != nullptr ? mImages->mPointerRestAngle : 0);
        painter.translate(-mRadius, -mRadius);
        painter.drawPixmap(0, 0, pointer);
    }
    mRotatedPixmapValid = false;
    Repaint();
}

void cRotaryWidgetWithMask::CutPointerFromDial()
{
    if (mPointerPixmap.isNull() || !mMaskPixmaps)
        return;
    const int side = qMax(int(mDiameter), 0);
    QPixmap turned(side, side);
    turned.fill(QColor(0, 0, 0, 0));
    {
        QPainter painter(&turned);
        cDrawingUtility::SetRenderHints(&painter);
        painter.translate(mRadius, mRadius);
        painter.rotate(mAngle.load());
        painter.translate(-mRadius, -mRadius);
        painter.drawPixmap(QRect(0, 0, side, side), mPointerPixmap);
    }
    // Every cut starts from the uncut copies, so the dial comes back where the pointer was.
    std::unique_ptr<QPixmap[]> cut(new QPixmap[3]);
    for (int i = 0; i < 3; ++i)
    {
        cut[i] = mMaskPixmaps[i].copy();
        if (cut[i].isNull())
            continue;
        QPainter painter(&cut[i]);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawPixmap(cut[i].rect(), turned);
    }
    mBasePixmaps = std::move(cut);
}
