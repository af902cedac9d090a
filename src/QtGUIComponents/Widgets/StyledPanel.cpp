#include "QtGUIComponents/Widgets/StyledPanel.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QPainter>

namespace
{
const QString kDefaultStyle = QStringLiteral("DEFAULT");
} // namespace

cStyledPanel::cStyledPanel(QWidget* parent) : cSquishableWidget(parent)
{
    mSquishable = false;
    mSquishNominalParent = false;
    mDynamicWidget = false;
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    cUIUtility::SetBackgroundBrush(this);
    SetStyle(kDefaultStyle, false);
}

void cStyledPanel::SetStyle(QString style, bool repaint)
{
    mStyle = style;
    mBaseStyle = style;
    mPixmapStale = true;
    if (repaint)
        cDrawingUtility::ThreadSafeUpdate(this);
}

void cStyledPanel::setStyleSheet(const QString&) {}

void cStyledPanel::ExternalCloseRequest(QPoint Point)
{
    emit ExternalCloseWasRequest(Point);
}

void cStyledPanel::resizeEvent(QResizeEvent*)
{
    mPixmapStale = true;
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cStyledPanel::paintEvent(QPaintEvent*)
{
    if (mPixmapStale)
    {
        mPanelPixmap = cGraphicsFactory::Instance()->GetPanelBackground(size(), mStyle);
        mPixmapStale = false;
    }
    if (mPanelPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, mPanelPixmap);
}
