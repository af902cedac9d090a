#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextListItem.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QtGlobal>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace
{
// Touch thresholds are plain pixels, not scaled.
constexpr int kDragThreshold = 10;
constexpr int kEdgeTolerance = 9;
constexpr int kFlickMinimum = 9;
constexpr qint64 kSamplePauseMs = 200;
constexpr double kSampleSpeedLimit = 12.0;
constexpr int kSampleCount = 10;
constexpr double kVelocityLimit = 40.0;
constexpr double kDeceleration = 3.0;

// The text styles of the font table a new list starts with.
constexpr int kSelectedTextStyle = 7;
constexpr int kNormalTextStyle = 22;
constexpr int kTouchedTextStyle = 33;
constexpr int kInactiveTextStyle = 22;

bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

qint64 MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Scaled(double pixels)
{
    return static_cast<int>(pixels * GetScreenScalingFactor());
}
} // namespace

cListboxWidget::cListboxWidget(int externalControlFlags, QWidget* parent) : cUserControl(externalControlFlags, parent)
{
    cUIUtility::SetBackgroundBrush(this);

    mListboxBoxWidget = new cListboxBoxWidget(this);
    PlaceBox();
    mListboxBoxWidget->installEventFilter(this);

    cFontManager* fonts = cFontManager::Instance();
    mSelectedTextStyle = *fonts->GetTextStyle(kSelectedTextStyle);
    mNormalTextStyle = *fonts->GetTextStyle(kNormalTextStyle);
    mTouchedTextStyle = *fonts->GetTextStyle(kTouchedTextStyle);
    mInactiveTextStyle = *fonts->GetTextStyle(kInactiveTextStyle);
    UpdateItemHeight();
    mPosition.store(0.0f);

    mScrollAnimation = new QPropertyAnimation(this, "mPixelsOffset", this);
    mScrollAnimation->setDuration(SCROLL_ANIMATION_MS);

    // Selection changes of the external control reach the GUI's listeners one pass later.
    connect(this, &cListboxWidget::NetworkItemChanged, this, &cListboxWidget::SelectedItemChanged,
            Qt::QueuedConnection);

    mDecelerationTimer = new QTimer(this);
    mDecelerationTimer->setInterval(DECELERATION_TICK_MS);
    connect(mDecelerationTimer, &QTimer::timeout, this, &cListboxWidget::DecelerationTimeout);

    const cUISettings* settings = cUISettings::Instance();
    mGlowWhenConnected = settings != nullptr && settings->enableDisplayAsConnected();
}

cListboxWidget::~cListboxWidget()
{
    mScrollAnimation->stop();
    mDecelerationTimer->stop();
    EmitAboutToBeDeleted();
    // The box goes with the QWidget children; its last events must not reach a list half gone.
    if (mListboxBoxWidget != nullptr)
        mListboxBoxWidget->removeEventFilter(this);
}

QSize cListboxWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cListboxWidget::minimumSizeHint() const
{
    return QSize(20, 100);
}

void cListboxWidget::SetSquishName(QString name)
{
    cUserControl::SetSquishName(name);
    // The box keeps the name as given, leading 'm' or 'c' included.
    mListboxBoxWidget->setObjectName(QStringLiteral("%1ListboxBoxWidget").arg(name));
}

qint64 cListboxWidget::Now() const
{
    return mClock ? mClock() : MonotonicMs();
}

void cListboxWidget::SetClock(tClock clock)
{
    mClock = std::move(clock);
}

// ---- Items ----

void cListboxWidget::AddItemInternal(cAbstractListItem* item)
{
    if (mInsertAtFront)
        mItems.prepend(item);
    else
        mItems.append(item);
    ++mItemCount;
    UpdateListHeight();
    UpdateScrollRange();
    ConnectItem(item);
}

void cListboxWidget::AddListItem(cAbstractListItem* item)
{
    AddItemInternal(item);
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddListItems(const QList<cAbstractListItem*>& items)
{
    mItems.reserve(mItems.size() + items.size());
    for (cAbstractListItem* item : items)
        AddItemInternal(item);
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddTextItemWithoutUpdate(const QString& text)
{
    AddItemInternal(new cTextListItem(text, this));
}

void cListboxWidget::AddTextItem(const QString& text)
{
    AddTextItemWithoutUpdate(text);
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddTextItems(const QStringList& texts)
{
    QList<cAbstractListItem*> items;
    items.reserve(texts.size());
    for (const QString& text : texts)
        items.append(new cTextListItem(text, this));
    AddListItems(items);
}

cAbstractListItem* cListboxWidget::RemoveListItem(cAbstractListItem* item)
{
    cAbstractListItem* removed = nullptr;
    const int index = mItems.indexOf(item);
    if (index >= 0)
    {
        DisconnectItem(item);
        mItems.removeAt(index);
        --mItemCount;
        removed = item;
    }
    UpdateAfterListChange();
    return removed;
}

void cListboxWidget::RemoveListItemWithoutUpdate(cAbstractListItem* item)
{
    const int index = mItems.indexOf(item);
    if (index < 0)
        return;
    DisconnectItem(item);
    mItems.removeAt(index);
    --mItemCount;
}

void cListboxWidget::DeleteItemWithText(const QString& text)
{
    for (int i = 0; i < mItems.size(); ++i)
    {
        cAbstractListItem* item = mItems.at(i);
        if (item != nullptr && item->GetDescription() == text)
        {
            mItems.removeAt(i);
            --mItemCount;
            delete item;
            break;
        }
    }
    UpdateAfterListChange();
}

void cListboxWidget::DeleteAllItems()
{
    while (!mItems.isEmpty())
        delete mItems.takeLast();
    mSelectedIndex = -1;
    mHighlightedIndex = -1;
    mItemCount = 0;
    UpdateAfterListChange();
}

void cListboxWidget::RemoveAllItems()
{
    while (!mItems.isEmpty())
        DisconnectItem(mItems.takeLast());
    mSelectedIndex = -1;
    mHighlightedIndex = -1;
    mItemCount = 0;
    UpdateAfterListChange();
}

bool cListboxWidget::ContainsText(const QString& text) const
{
    for (const cAbstractListItem* item : mItems)
        if (item != nullptr && item->GetDescription() == text)
            return true;
    return false;
}

bool cListboxWidget::ContainsItem(cAbstractListItem* item) const
{
    return mItems.contains(item);
}

QString cListboxWidget::GetItemDescription(int index) const
{
    if (!IsValidIndex(index) || mItems.at(index) == nullptr)
        return QString();
    return mItems.at(index)->GetDescription();
}

QString cListboxWidget::GetSelectedItemDescription() const
{
    return GetItemDescription(mSelectedIndex);
}

cAbstractListItem* cListboxWidget::GetSelectedItem() const
{
    return IsValidIndex(mSelectedIndex) ? mItems.at(mSelectedIndex) : nullptr;
}

bool cListboxWidget::IsValidIndex(int index) const
{
    return index >= 0 && index < mItems.size();
}

int cListboxWidget::GetIndexAtY(int y, bool outOfRangeIsInvalid, bool clampToLast) const
{
    if (mItemCount == 0)
        return -1;
    const int i = (y + mPixelsOffset - 2) / mItemHeight;
    if (i < 0)
        return outOfRangeIsInvalid ? -1 : 0;
    if (i < mItemCount)
        return i;
    if (outOfRangeIsInvalid)
        return -1;
    return clampToLast ? mItemCount - 1 : mItemCount.load();
}

void cListboxWidget::SetItemEnabled(int index, bool enabled)
{
    if (enabled)
        mDisabledIndexes.removeAll(index);
    else if (!mDisabledIndexes.contains(index))
        mDisabledIndexes.append(index);
}

void cListboxWidget::SetItemSelectable(int index, bool selectable)
{
    if (selectable)
        mUnselectableIndexes.removeAll(index);
    else if (!mUnselectableIndexes.contains(index))
        mUnselectableIndexes.append(index);
}

void cListboxWidget::ConnectItem(cAbstractListItem* item)
{
    if (item == nullptr)
        return;
    connect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged);
    connect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList);
}

void cListboxWidget::DisconnectItem(cAbstractListItem* item)
{
    if (item == nullptr)
        return;
    disconnect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged);
    disconnect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList);
}

void cListboxWidget::ListItemDescriptionChanged()
{
    RepaintBox();
    cAbstractListItem* item = qobject_cast<cAbstractListItem*>(sender());
    if (item != nullptr && item == GetSelectedItem())
        emit SelectedItemDescriptionChanged(item->GetDescription());
}

// ---- Selection ----

void cListboxWidget::SelectIndex(int index, bool jump)
{
    int target = -1;
    if (mItemCount > 0)
        target = qMax(0, index >= mItemCount ? mItemCount - 1 : index);
    const bool changed = target != mSelectedIndex;
    if (changed)
    {
        mSelectedIndex = target;
        mHighlightedIndex = target;
        mJumpToSelection = jump;
        mScrollToSelectionPending = true;
        const int divisor = mItemCount - 1 > 0 ? mItemCount - 1 : 1;
        mPosition.store(qMax(0.0f, static_cast<float>(target) / static_cast<float>(divisor)));
        RepaintBox();
    }
    emit SelectedItemChanged(changed);
}

void cListboxWidget::SetSelectedIndex(int Index)
{
    // List drivers call from the syscall thread: the selection changes where the list lives.
    if (!OnGuiThread())
    {
        QMetaObject::invokeMethod(
            this, [this, Index]() { SetSelectedIndex(Index); }, Qt::QueuedConnection);
        return;
    }
    if (Index >= 0)
        SelectIndex(Index, true);
    else
        ClearSelectionNow();
}

void cListboxWidget::SetSelectedItem(cAbstractListItem* Item)
{
    SetSelectedIndex(mItems.indexOf(Item));
}

void cListboxWidget::ClearSelection()
{
    SetSelectedIndex(-1);
}

void cListboxWidget::ClearSelectionNow()
{
    if (mSelectedIndex < 0)
        return;
    mSelectedIndex = -1;
    mHighlightedIndex = -1;
    mJumpToSelection = false;
    mPosition.store(0.0f);
    RepaintBox();
}

void cListboxWidget::ClearHighlight()
{
    mHighlightedIndex = -1;
    RepaintBox();
}

void cListboxWidget::ItemClickedAt(int index)
{
    if (mItemCount == 0 || index < 0 || index >= mItems.size() || mUnselectableIndexes.contains(index))
        return;
    SelectIndex(index, false);
    emit ItemClicked();
    emit ThisItemClicked(index);
}

void cListboxWidget::SetPosition(float position)
{
    Q_UNUSED(position);
}

void cListboxWidget::SetPositionNoSignal(float position)
{
    if (std::isnan(position))
        return;
    mPosition.store(position);
    // Drivers call from the syscall thread: the selection changes on the GUI thread. A posted
    // call is dropped by Qt when the list is deleted before it is delivered.
    if (!OnGuiThread())
    {
        QMetaObject::invokeMethod(
            this, [this, position]() { ApplyExternalPosition(position); }, Qt::QueuedConnection);
        return;
    }
    ApplyExternalPosition(position);
}

void cListboxWidget::ApplyExternalPosition(float position)
{
    // An empty list has no item to select.
    if (mItemCount <= 0)
        return;
    const double m = mItemCount - 1 > 0 ? static_cast<double>(mItemCount - 1) : 1.0;
    const double up = std::ceil(m * static_cast<double>(position));
    int index;
    if (up >= mItemCount)
        index = mItemCount - 1;
    else if (up < 0.0)
        index = 0;
    else
        index = static_cast<int>(up);
    if (index == mSelectedIndex)
        return;
    mSelectedIndex = index;
    mHighlightedIndex = index;
    mJumpToSelection = true;
    mScrollToSelectionPending = true;
    RepaintBox();
    emit NetworkItemChanged(true);
}

void cListboxWidget::UpdatePositionFromSelection()
{
    const int divisor = mItemCount < 2 ? 1 : mItemCount - 1;
    mPosition.store(static_cast<float>(mSelectedIndex) / static_cast<float>(divisor));
}

void cListboxWidget::UpdatePositionFromSelectionAndRepaint()
{
    UpdatePositionFromSelection();
    RepaintBox();
}

void cListboxWidget::UpdateConnectedGlow()
{
    cUserControl::UpdateConnectedGlow();
    Repaint();
    RepaintBox();
}

// ---- Look and layout ----

void cListboxWidget::SetTextStyles(const sTextStyle& selected, const sTextStyle& normal, const sTextStyle& touched,
                                   const sTextStyle& inactive)
{
    mSelectedTextStyle = selected;
    mNormalTextStyle = normal;
    mTouchedTextStyle = touched;
    mInactiveTextStyle = inactive;
    UpdateItemHeight();
    mJumpToSelection = true;
    mScrollToSelectionPending = true;
}

void cListboxWidget::SetScrollBarHidden(bool hidden)
{
    mListboxBoxWidget->SetShowScrollBar(!hidden);
}

void cListboxWidget::SetListboxBoxWidget(cListboxBoxWidget* box)
{
    if (box == nullptr || box == mListboxBoxWidget)
        return;
    if (mListboxBoxWidget != nullptr)
    {
        mListboxBoxWidget->removeEventFilter(this);
        mListboxBoxWidget->hide();
        mListboxBoxWidget->deleteLater();
    }
    mListboxBoxWidget = box;
    if (box->parentWidget() != this)
        box->setParent(this);
    PlaceBox();
    box->installEventFilter(this);
    if (isVisible())
        box->show();
}

int cListboxWidget::GetBoxInset()
{
    return Scaled(4.0);
}

void cListboxWidget::PlaceBox()
{
    const double inset = 4.0 * GetScreenScalingFactor();
    mListboxBoxWidget->setGeometry(GetBoxInset(), GetBoxInset(), static_cast<int>(width() - 2.0 * inset),
                                   static_cast<int>(height() - 2.0 * inset));
}

void cListboxWidget::UpdateList()
{
    RepaintBox();
}

void cListboxWidget::RepaintBox()
{
    cDrawingUtility::ThreadSafeUpdate(mListboxBoxWidget);
}

// ---- Scrolling ----

void cListboxWidget::SetPixelsOffset(int offset)
{
    mPixelsOffset = offset;
    RepaintBox();
}

void cListboxWidget::ClampPixelsOffset()
{
    mPixelsOffset = GetClampedPixelsOffset(mPixelsOffset);
}

int cListboxWidget::GetClampedPixelsOffset(int v) const
{
    const int clamped = qMin(v, mListHeight - mListboxBoxWidget->height());
    return clamped < 0 ? 0 : clamped;
}

void cListboxWidget::UpdateListHeight()
{
    mListHeight = static_cast<int>(mItemCount * mItemHeight - 4.0 * GetScreenScalingFactor());
}

void cListboxWidget::UpdateItemHeight()
{
    int lineHeight = 0;
    if (mSelectedTextStyle.mFont != nullptr)
    {
        mSelectedTextStyle.mFont->CacheMetrics();
        lineHeight = mSelectedTextStyle.mFont->mLineHeight;
    }
    // Rows are divided by the item height: it never drops below one pixel.
    mItemHeight = qMax(1, static_cast<int>(lineHeight + 20.0 * GetScreenScalingFactor()));
    UpdateListHeight();
}

void cListboxWidget::UpdateScrollRange()
{
    const int boxHeight = mListboxBoxWidget->height();
    mMaxPixelsOffset = qMax(0, mListHeight - boxHeight);
    const int travel = boxHeight - cListboxBoxWidget::GetScrollHandleHeight();
    // A box no taller than its handle has no travel to map offsets onto.
    mScrollRatio = travel > 0 ? static_cast<float>(mMaxPixelsOffset) / static_cast<float>(travel) : 0.0f;
    ClampPixelsOffset();
}

void cListboxWidget::UpdateAfterListChange()
{
    UpdateListHeight();
    UpdateScrollRange();
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::ApplyPendingScroll()
{
    if (!mScrollToSelectionPending)
        return;
    mScrollToSelectionPending = false;
    ScrollToIndex(mSelectedIndex);
}

void cListboxWidget::ScrollToIndex(int index)
{
    mScrollAnimation->stop();
    const int target =
        GetClampedPixelsOffset(index * mItemHeight - mListboxBoxWidget->height() / 2 + mItemHeight / 2);
    if (mJumpToSelection)
    {
        // Runs inside the box's paint: no repaint.
        mJumpToSelection = false;
        mPixelsOffset = target;
        return;
    }
    if (target == mPixelsOffset)
        return;
    mScrollAnimation->setStartValue(QVariant(mPixelsOffset));
    mScrollAnimation->setEndValue(QVariant(target));
    mScrollAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

// ---- Events ----

bool cListboxWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == mListboxBoxWidget && event->type() == QEvent::Paint)
    {
        PaintListboxBox(static_cast<QPaintEvent*>(event));
        return true;
    }
    return cUserControl::eventFilter(object, event);
}

void cListboxWidget::PaintListboxBox(QPaintEvent* event)
{
    mListboxBoxWidget->paintEvent(event);
}

void cListboxWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QPixmap& background = IsDisplayedAsConnected() ? mConnectedBackgroundPixmap : mBackgroundPixmap;
    if (background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

void cListboxWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    PlaceBox();
    RebuildBackgroundPixmaps();
    UpdateScrollRange();
    // After a resize the list jumps back to its selection at the next paint.
    mJumpToSelection = true;
    mScrollToSelectionPending = true;
}

void cListboxWidget::hideEvent(QHideEvent* event)
{
    cUserControl::hideEvent(event);
    // Shown again, the list starts at its selection without animation.
    mJumpToSelection = true;
    mScrollToSelectionPending = true;
}

void cListboxWidget::RebuildBackgroundPixmaps()
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mBackgroundPixmap = factory->GetListboxBackground(size(), QStringLiteral("DEFAULT"));
    mConnectedBackgroundPixmap = factory->GetListboxBackground(size(), QStringLiteral("TFTACTIVE"));
    mListboxBoxWidget->RebuildPixmaps();
}

void cListboxWidget::FontSizeAdjusterChanged()
{
    UpdateItemHeight();
    mListboxBoxWidget->RebuildPixmaps();
    UpdateScrollRange();
    mJumpToSelection = true;
    mScrollToSelectionPending = true;
    RepaintBox();
    emit ListModified();
}

// ---- Touch, mouse and wheel ----

void cListboxWidget::TouchBegin(QPoint p)
{
    if (mItemCount == 0)
        return;
    if (IsDragging())
    {
        mDragging.store(false);
        emit DraggingChanged(false);
    }
    mSwipeEmitted = false;
    mPressConsumed = false;
    mDraggingHandle = false;
    mLastTouchPoint = p;

    QRect handle = mListboxBoxWidget->GetScrollHandleRect();
    if (!handle.isNull() && handle.translated(mListboxBoxWidget->pos()).contains(p))
    {
        mHandleDragRemainder = 0.0f;
        mDraggingHandle = true;
        return;
    }

    int index = (static_cast<int>(p.y() - 2.0 * GetScreenScalingFactor()) + mPixelsOffset - 2) / mItemHeight;
    if (index < 0 || index >= mItems.size())
        index = -1;
    if (index >= 0 && mItems.at(index) != nullptr &&
        mItems.at(index)->Clicked(static_cast<int>(p.x() - 4.0 * GetScreenScalingFactor())))
    {
        // The item took the press: nothing is highlighted, and its release clicks nothing.
        mPressConsumed = true;
        RepaintBox();
        return;
    }
    mHighlightedIndex = index;
    emit ConnectionRequested();
    RepaintBox();
}

void cListboxWidget::TouchUpdate(QPoint p)
{
    if (mSwipeEmitted || mItemCount == 0)
        return;
    const int moveY = p.y() - mLastTouchPoint.y();

    if (mDraggingHandle)
    {
        mHandleDragRemainder += static_cast<float>(moveY);
        if (mScrollRatio > 0.0f)
        {
            const float handlePosition = static_cast<float>(mPixelsOffset) / mScrollRatio + mHandleDragRemainder;
            const int oldOffset = mPixelsOffset;
            const float wanted = mScrollRatio * handlePosition;
            // Far past either end the clamp decides anyway; the bound keeps the conversion defined.
            const int newOffset = static_cast<int>(qBound(-1.0e9f, wanted, 1.0e9f));
            mPixelsOffset = GetClampedPixelsOffset(newOffset);
            const int travel = mListboxBoxWidget->height() - cListboxBoxWidget::GetScrollHandleHeight();
            if (handlePosition < 0.0f || handlePosition > static_cast<float>(travel))
                mHandleDragRemainder = 0.0f;
            else if (mPixelsOffset != oldOffset)
                mHandleDragRemainder -= static_cast<float>(mPixelsOffset) / mScrollRatio -
                                        static_cast<float>(oldOffset) / mScrollRatio;
        }
        mLastTouchPoint = p;
        RepaintBox();
        return;
    }

    if (IsDragging())
    {
        mPixelsOffset -= moveY;
        mHighlightedIndex = -1;
        AddVelocitySample(p);
        ClampPixelsOffset();
        mLastTouchPoint = p;
        RepaintBox();
        return;
    }

    const int moveX = p.x() - mLastTouchPoint.x();
    const int w = width();
    const int h = height();
    const bool farOutsideX = (p.x() < 0 && -p.x() > kEdgeTolerance) || (p.x() > w && p.x() - w > kEdgeTolerance);
    const bool justOutsideX = !farOutsideX && (p.x() < 0 || p.x() > w);
    bool counts;
    if (p.y() < 0)
        counts = -p.y() <= kEdgeTolerance;
    else if (p.y() > h)
        counts = p.y() - h <= kEdgeTolerance;
    else
        counts = (mSwipeEnabled && std::abs(moveX) > kDragThreshold) || justOutsideX ||
                 std::abs(moveY) > kDragThreshold;
    if (farOutsideX || !counts)
        return;

    if (mSwipeEnabled && std::abs(moveX) > std::abs(moveY))
    {
        mSwipeEmitted = true;
        if (moveX <= 0)
            emit SwipeLeft();
        else
            emit SwipeRight();
        return;
    }

    // The list follows the finger from here; the distance that crossed the threshold is not scrolled.
    mDragging.store(true);
    emit DraggingChanged(true);
    mLastTouchPoint = p;
    mHighlightedIndex = -1;
    mVelocitySamples.clear();
    mDragStartPoint = p;
    mDragStartTime = Now();
    mLastSampleTime = mDragStartTime;
    mLastSamplePoint = p;
    RepaintBox();
}

void cListboxWidget::TouchEnd(QPoint p)
{
    if (mItemCount == 0)
        return;
    if (mDraggingHandle)
    {
        mDraggingHandle = false;
        return;
    }
    if (!mSwipeEmitted)
    {
        if (IsDragging())
        {
            AddVelocitySample(p);
            if (std::abs(mDragStartPoint.y() - p.y()) > kFlickMinimum && !mVelocitySamples.isEmpty())
            {
                if (!mDecelerationTimer->isActive())
                    mDecelerationTimer->start();
                mVelocity = GetAverageVelocity();
            }
            else
            {
                mDecelerationTimer->stop();
                mVelocity = 0.0;
                mPixelsOffset = GetClampedPixelsOffset(mPixelsOffset - (p.y() - mLastTouchPoint.y()));
                mLastTouchPoint = p;
                RepaintBox();
            }
            mDragging.store(false);
            emit DraggingChanged(false);
            mSwipeEmitted = false;
            return;
        }
        // A tap; it also stops a flick.
        mDecelerationTimer->stop();
        mVelocity = 0.0;
        if (!mPressConsumed && rect().contains(p))
            ItemClickedAt(mHighlightedIndex);
    }
    mHighlightedIndex = mSelectedIndex;
    RepaintBox();
    if (IsDragging())
    {
        mDragging.store(false);
        emit DraggingChanged(false);
    }
    mSwipeEmitted = false;
    mPressConsumed = false;
}

void cListboxWidget::AddVelocitySample(QPoint p)
{
    const qint64 dt = Now() - mLastSampleTime;
    if (dt > kSamplePauseMs)
    {
        mVelocitySamples.clear();
    }
    else if (dt > 0)
    {
        const double v = static_cast<double>(mLastSamplePoint.y() - p.y()) / static_cast<double>(dt);
        if (v >= -kSampleSpeedLimit && v <= kSampleSpeedLimit)
        {
            mVelocitySamples.prepend(v);
            if (mVelocitySamples.size() > kSampleCount)
                mVelocitySamples.removeLast();
        }
    }
    mLastSamplePoint = p;
    mLastSampleTime = Now();
}

double cListboxWidget::GetAverageVelocity() const
{
    if (mVelocitySamples.isEmpty())
        return 0.0;
    // The five newest samples count double.
    double sum = 0.0;
    double weights = 0.0;
    for (int i = 0; i < mVelocitySamples.size(); ++i)
    {
        const double weight = i < 5 ? 1.0 : 0.5;
        sum += weight * mVelocitySamples.at(i);
        weights += weight;
    }
    return qBound(-kVelocityLimit, sum / weights * DECELERATION_TICK_MS, kVelocityLimit);
}

void cListboxWidget::DecelerationTimeout()
{
    if (mVelocity > 0.0)
        mVelocity = qMax(0.0, mVelocity - kDeceleration);
    else if (mVelocity < 0.0)
        mVelocity = qMin(0.0, mVelocity + kDeceleration);
    if (mVelocity == 0.0)
    {
        mDecelerationTimer->stop();
        return;
    }
    mPixelsOffset = GetClampedPixelsOffset(static_cast<int>(mPixelsOffset + mVelocity));
    RepaintBox();
}

void cListboxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchBegin(event->pos());
}

void cListboxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
        TouchUpdate(event->pos());
}

void cListboxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TouchEnd(event->pos());
}

void cListboxWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A horizontal turn is left to the parents.
    if (std::abs(delta.x()) > std::abs(delta.y()))
    {
        event->ignore();
        return;
    }
    mPixelsOffset = GetClampedPixelsOffset(mPixelsOffset - delta.y());
    RepaintBox();
}
