#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QPainter>
#include <QtGlobal>

namespace
{
const QColor kRowPenColour(189, 189, 189);

QPixmap Picture(QPixmap (cGraphicsFactory::*maker)(QSize, QString), QSize size, const char* style)
{
    // A box not laid out yet has nothing to draw into.
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    return (cGraphicsFactory::Instance()->*maker)(size, QString::fromLatin1(style));
}
} // namespace

cListboxBoxWidget::cListboxBoxWidget(cListboxWidget* owner) : QWidget(owner), mListboxWidget(owner)
{
    setStyleSheet(QStringLiteral("background-color: rgb(50, 250, 50);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const cUISettings* settings = cUISettings::Instance();
    mBackgroundColour = settings != nullptr ? settings->listboxBackGroundColour() : QColor(0, 0, 0);
}

int cListboxBoxWidget::GetScrollBarWidth()
{
    return static_cast<int>(8.0 * GetScreenScalingFactor());
}

int cListboxBoxWidget::GetScrollHandleHeight()
{
    return static_cast<int>(28.0 * GetScreenScalingFactor());
}

void cListboxBoxWidget::RebuildPixmaps()
{
    const double scaling = GetScreenScalingFactor();
    const int w = width();
    const int h = height();
    const QSize itemSize(mShowScrollBar ? static_cast<int>(w - 10.0 * scaling) : w,
                         static_cast<int>(mListboxWidget->GetItemHeight() - 4.0 * scaling));
    mDefaultItemPixmap = Picture(&cGraphicsFactory::GetListboxItem, itemSize, "DEFAULT");
    mConnectedSelectedItemPixmap = Picture(&cGraphicsFactory::GetListboxItem, itemSize, "TFTACTIVE");
    mSelectedItemPixmap = Picture(&cGraphicsFactory::GetListboxItem, itemSize, "SELECTED");
    mTouchedItemPixmap = Picture(&cGraphicsFactory::GetListboxItem, itemSize, "TOUCHED");
    mInactiveItemPixmap = Picture(&cGraphicsFactory::GetListboxItem, itemSize, "INACTIVE");
    mScrollHandlePixmap = Picture(&cGraphicsFactory::GetScrollBarHandle,
                                  QSize(qRound(8.0 * scaling), qRound(28.0 * scaling)), "DEFAULT");
    const int left = static_cast<int>(w - 8.0 * scaling);
    mScrollGrooveRect = QRect(QPoint(left, 0), QPoint(left + GetScrollBarWidth() - 1, h - 1));
    mScrollGroovePixmap = Picture(&cGraphicsFactory::GetScrollBarGroove, mScrollGrooveRect.size(), "DEFAULT");
}

QRect cListboxBoxWidget::GetScrollHandleRect() const
{
    if (mListboxWidget->mMaxPixelsOffset == 0)
        return QRect();
    const double scaling = GetScreenScalingFactor();
    const double lowest = height() - 28.0 * scaling;
    const float ratio = mListboxWidget->mScrollRatio;
    double top = ratio > 0.0f ? static_cast<double>(mListboxWidget->mPixelsOffset) / ratio : 0.0;
    // An offset written past the start by the animation keeps the handle at the top.
    if (top < 0.0)
        top = 0.0;
    if (top > lowest)
        top = lowest;
    return QRect(static_cast<int>(width() - 8.0 * scaling), static_cast<int>(top), mScrollHandlePixmap.width(),
                 mScrollHandlePixmap.height());
}

const QPixmap* cListboxBoxWidget::GetItemBackground(int index, cAbstractListItem* item, bool& selected, bool& touched,
                                                    bool& inactive)
{
    selected = false;
    touched = false;
    inactive = false;
    const cListboxWidget* list = mListboxWidget;
    if (item != nullptr && item->HasNoBackground())
        return nullptr;
    if (list->mSelectionHidden)
        return &mDefaultItemPixmap;
    if (index == list->mSelectedIndex)
    {
        selected = true;
        return list->IsDisplayedAsConnected() ? &mConnectedSelectedItemPixmap : &mSelectedItemPixmap;
    }
    if (index == list->mHighlightedIndex)
    {
        touched = true;
        return &mTouchedItemPixmap;
    }
    if (list->mDisabledIndexes.contains(index) || list->mUnselectableIndexes.contains(index))
    {
        inactive = true;
        return &mInactiveItemPixmap;
    }
    return &mDefaultItemPixmap;
}

void cListboxBoxWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    cListboxWidget* list = mListboxWidget;
    const double scaling = GetScreenScalingFactor();
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), mBackgroundColour);
    if (mShowScrollBar && !mScrollGroovePixmap.isNull())
        painter.drawPixmap(mScrollGrooveRect, mScrollGroovePixmap);
    if (list->mItems.isEmpty())
        return;

    list->ApplyPendingScroll();
    if (list->mMaxPixelsOffset != 0 && mShowScrollBar && !mScrollHandlePixmap.isNull())
        painter.drawPixmap(GetScrollHandleRect(), mScrollHandlePixmap);

    painter.setPen(kRowPenColour);
    painter.setBrush(QBrush(kRowPenColour, Qt::SolidPattern));
    if (list->mSelectedTextStyle.mFont != nullptr)
        painter.setFont(list->mSelectedTextStyle.mFont->mFont);

    const int itemHeight = list->mItemHeight;
    const int offset = list->mPixelsOffset;
    int index = offset / itemHeight;
    int top = -(offset % itemHeight);
    // An offset written past the start by the animation leaves room above the first row.
    while (index < 0)
    {
        ++index;
        top += itemHeight;
    }
    const int textRight = mShowScrollBar ? static_cast<int>(w - 8.0 * scaling) - 1 : w - 1;
    const int textHeight = static_cast<int>(itemHeight - 4.0 * scaling);
    while (top <= h - 1 && index < list->mItems.size())
    {
        cAbstractListItem* item = list->mItems.at(index);
        bool selected = false;
        bool touched = false;
        bool inactive = false;
        const QPixmap* background = GetItemBackground(index, item, selected, touched, inactive);
        if (background != nullptr && !background->isNull())
            painter.drawPixmap(0, top, *background);

        const sTextStyle& style = inactive   ? list->mInactiveTextStyle
                                  : selected ? list->mSelectedTextStyle
                                  : touched  ? list->mTouchedTextStyle
                                             : list->mNormalTextStyle;
        if (style.mFont != nullptr)
        {
            painter.setFont(style.mFont->mFont);
        }
        else
        {
            if (inactive)
                LogError(JX_HERE, "Inactive font style has not been set");
            painter.setFont(QFont());
        }
        painter.setPen(style.mColour != nullptr ? *style.mColour : kRowPenColour);

        if (item != nullptr)
        {
            const QRect textRect(QPoint(0, top), QPoint(textRight, top + textHeight - 1));
            // A text too long for its row is cut at the row, whatever the item paints.
            painter.save();
            painter.setClipRect(textRect);
            item->Paint(&painter, textRect);
            painter.restore();
        }
        ++index;
        top += itemHeight;
    }
}

void cListboxBoxWidget::Update()
{
    cDrawingUtility::ThreadSafeUpdate(this);
}
