#include "QtGUIComponents/Widgets/CalendarCellWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QPainter>
#include <QtMath>

namespace
{
struct sCellColours
{
    QColor mOutline;
    QColor mFill;
};

// Outline and fill of states 1, 2 and 3.
std::array<sCellColours, 3> CellColours(int cellLook)
{
    const QColor transparent(0, 0, 0, 0);
    if (cellLook == 1)
        return {{{QColor(188, 190, 192), transparent},
                 {QColor(188, 190, 192), QColor(82, 84, 83)},
                 {QColor(185, 223, 249), QColor(0, 174, 239)}}};
    const QColor white(255, 255, 255);
    return {{{white, transparent}, {white, QColor(0, 0, 0)}, {white, QColor(255, 0, 0)}}};
}
} // namespace

cCalendarCellWidget::cCalendarCellWidget(const sTextStyle& dayStyle, QWidget* parent, int cellLook)
    : QWidget(parent), mDayText(new cTextDisplay(QString(), dayStyle, this)), mCellLook(cellLook)
{
    mDayText->setGeometry(rect());
    mDayText->SetAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

void cCalendarCellWidget::SetState(unsigned int state)
{
    mState = state;
    if (state == 0)
        HideText();
    else if (state <= 3)
        ShowText();
}

void cCalendarCellWidget::ShowText()
{
    mDayText->show();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cCalendarCellWidget::HideText()
{
    mDayText->hide();
    cDrawingUtility::ThreadSafeUpdate(this);
}

void cCalendarCellWidget::SetDayNumber(int day)
{
    mDayNumber = day;
    mDayText->SetText(QStringLiteral("%1").arg(day));
}

void cCalendarCellWidget::SetEdgeFlags(int flags)
{
    mEdgeFlags = flags;
    UpdatePixmaps();
}

void cCalendarCellWidget::UpdatePixmaps()
{
    const int w = width();
    const int h = height();
    for (QPixmap& pixmap : mStatePixmaps)
    {
        pixmap = QPixmap(w, h);
        pixmap.fill(QColor(0, 0, 0, 0));
    }
    // Not laid out yet: the pictures stay null and the cell draws nothing.
    if (w <= 0 || h <= 0)
        return;
    const std::array<sCellColours, 3> colours = CellColours(mCellLook);
    for (size_t state = 1; state <= 3; ++state)
    {
        QPainter painter(&mStatePixmaps[state]);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(QPen(QBrush(colours[state - 1].mOutline, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        painter.setBrush(QBrush(colours[state - 1].mFill, Qt::SolidPattern));
        const QRect cell(0, 0, w, h);
        painter.drawRects(&cell, 1);
    }
}

bool cCalendarCellWidget::ArePixmapsReady() const
{
    for (const QPixmap& pixmap : mStatePixmaps)
        if (pixmap.isNull())
            return false;
    return true;
}

QSize cCalendarCellWidget::sizeHint() const
{
    const int side = qRound(100 * GetScreenScalingFactor());
    return QSize(side, side);
}

QSize cCalendarCellWidget::minimumSizeHint() const
{
    return sizeHint();
}

void cCalendarCellWidget::mousePressEvent(QMouseEvent*)
{
    if (mState == 2 || mState == 3)
        emit CellSelected(mDayNumber);
}

void cCalendarCellWidget::paintEvent(QPaintEvent*)
{
    if (!ArePixmapsReady() || mState > 3)
        return;
    QPainter painter(this);
    const QPixmap& picture = mStatePixmaps[mState];
    painter.drawPixmap(rect(), picture, picture.rect());
}

void cCalendarCellWidget::resizeEvent(QResizeEvent*)
{
    mDayText->setGeometry(QRect(0, 0, width(), height()));
    UpdatePixmaps();
}
