#pragma once

#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class cAbstractListItem;
class cListboxBoxWidget;
class QPropertyAnimation;
class QTimer;

// The scrolling list of the touch screen: a column of items, at most one selected. A hardware
// control can take it over and step the selection. It scrolls by dragging, by flicking (a
// velocity that runs down in fixed steps), by its scroll handle, by the wheel, and by a short
// animation that brings the selection to the middle. The list owns all state; the inner box
// (cListboxBoxWidget) paints the rows from it.
//
// Offsets are in pixels of the whole list: mPixelsOffset is the list pixel at the top of the box.
class cListboxWidget : public cUserControl
{
    Q_OBJECT
    Q_PROPERTY(int mPixelsOffset READ GetPixelsOffset WRITE SetPixelsOffset)
    friend class cListboxBoxWidget;

public:
    // The clock of the velocity samples and drags, in milliseconds; monotonic by default.
    using tClock = std::function<qint64()>;

    static constexpr int SCROLL_ANIMATION_MS = 350;
    static constexpr int DECELERATION_TICK_MS = 40;

    cListboxWidget(int externalControlFlags, QWidget* parent);
    ~cListboxWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void SetSquishName(QString name) override;
    void TouchBegin(QPoint p) override;
    void TouchUpdate(QPoint p) override;
    void TouchEnd(QPoint p) override;
    // The list's position follows its selection; only the external control moves it.
    void SetPosition(float position) override;
    // The external control's way of moving the selection; from any thread. Off the GUI thread
    // the position is stored at once and the selection changes on the GUI thread.
    void SetPositionNoSignal(float position) override;
    void UpdateConnectedGlow() override;
    // Brings the item's middle to the box's middle, animated unless a jump is due.
    virtual void ScrollToIndex(int index);
    // Selects index, clamped into the list; the list scrolls there at the box's next paint.
    // Emits SelectedItemChanged, also when nothing changed.
    virtual void SelectIndex(int index, bool jump);
    // Paints the inner box; derived lists may paint it their own way.
    virtual void PaintListboxBox(QPaintEvent* event);

    // Items. None of these checks for duplicates.
    void AddItemInternal(cAbstractListItem* item);
    void AddListItem(cAbstractListItem* item);
    void AddListItems(const QList<cAbstractListItem*>& items);
    void AddTextItemWithoutUpdate(const QString& text);
    void AddTextItem(const QString& text);
    void AddTextItems(const QStringList& texts);
    // Takes the item off the list without deleting it; null when it was not listed.
    cAbstractListItem* RemoveListItem(cAbstractListItem* item);
    void RemoveListItemWithoutUpdate(cAbstractListItem* item);
    void DeleteItemWithText(const QString& text);
    void DeleteAllItems();
    void RemoveAllItems();
    bool ContainsText(const QString& text) const;
    bool ContainsItem(cAbstractListItem* item) const;
    QString GetItemDescription(int index) const;
    QString GetSelectedItemDescription() const;
    cAbstractListItem* GetSelectedItem() const;
    int GetSelectedIndex() const { return mSelectedIndex; }
    bool IsValidIndex(int index) const;
    int GetIndexAtY(int y, bool outOfRangeIsInvalid, bool clampToLast) const;
    void SetItemEnabled(int index, bool enabled);
    void SetItemSelectable(int index, bool selectable);
    const QList<cAbstractListItem*>& GetItems() const { return mItems; }
    int GetItemCount() const { return mItemCount; }

    // Selection.
    void ClearSelection();
    void ClearHighlight();
    void ItemClickedAt(int index);
    void UpdatePositionFromSelection();
    void UpdatePositionFromSelectionAndRepaint();
    int GetHighlightedIndex() const { return mHighlightedIndex; }

    // Look and layout.
    void SetTextStyles(const sTextStyle& selected, const sTextStyle& normal, const sTextStyle& touched,
                       const sTextStyle& inactive);
    void SetSelectionHidden(bool hidden) { mSelectionHidden = hidden; }
    bool IsSelectionHidden() const { return mSelectionHidden; }
    void SetScrollBarHidden(bool hidden);
    void SetInsertAtFront(bool insertAtFront) { mInsertAtFront = insertAtFront; }
    void SetSwipeEnabled(bool enabled) { mSwipeEnabled = enabled; }
    // Takes the box; the old one is deleted later.
    void SetListboxBoxWidget(cListboxBoxWidget* box);
    cListboxBoxWidget* GetListboxBoxWidget() const { return mListboxBoxWidget; }
    // The frame round the inner box: trunc(4 x scaling).
    static int GetBoxInset();

    // Scrolling.
    void SetPixelsOffset(int offset);
    int GetPixelsOffset() const { return mPixelsOffset; }
    void ClampPixelsOffset();
    int GetClampedPixelsOffset(int v) const;
    void UpdateListHeight();
    void UpdateItemHeight();
    void UpdateScrollRange();
    void UpdateAfterListChange();
    void ApplyPendingScroll();
    void AddVelocitySample(QPoint p);
    double GetAverageVelocity() const;
    int GetItemHeight() const { return mItemHeight; }
    int GetListHeight() const { return mListHeight; }
    int GetMaxPixelsOffset() const { return mMaxPixelsOffset; }
    float GetScrollRatio() const { return mScrollRatio; }
    bool IsScrollToSelectionPending() const { return mScrollToSelectionPending; }
    QPropertyAnimation* GetScrollAnimation() const { return mScrollAnimation; }
    QTimer* GetDecelerationTimer() const { return mDecelerationTimer; }
    double GetVelocity() const { return mVelocity; }
    const QList<double>& GetVelocitySamples() const { return mVelocitySamples; }
    // Tests drive time through their own clock; null restores the monotonic one.
    void SetClock(tClock clock);

signals:
    void SelectedItemChanged(bool IndexChanged);
    void NetworkItemChanged(bool IndexChanged);
    void ItemClicked();
    void ThisItemClicked(int Index);
    void ListModified();
    void SelectedItemDescriptionChanged(QString Description);
    void SwipeLeft();
    void SwipeRight();

public slots:
    void UpdateList();
    void DecelerationTimeout();
    // From any thread; off the GUI thread the selection changes on the GUI thread.
    void SetSelectedIndex(int Index);
    void SetSelectedItem(cAbstractListItem* Item);

private slots:
    void ListItemDescriptionChanged();
    void FontSizeAdjusterChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void ConnectItem(cAbstractListItem* item);
    void DisconnectItem(cAbstractListItem* item);
    void RebuildBackgroundPixmaps();
    void RepaintBox();
    void PlaceBox();
    qint64 Now() const;
    // The part of SetPositionNoSignal that touches the selection; GUI thread.
    void ApplyExternalPosition(float position);
    void ClearSelectionNow();

    cListboxBoxWidget* mListboxBoxWidget = nullptr;
    QList<cAbstractListItem*> mItems;
    QPixmap mBackgroundPixmap;
    QPixmap mConnectedBackgroundPixmap;
    int mListHeight = 0;
    int mMaxPixelsOffset = 0;
    float mScrollRatio = 0.0f;
    int mPixelsOffset = 0;
    float mHandleDragRemainder = 0.0f;
    bool mJumpToSelection = false;
    bool mScrollToSelectionPending = false;
    QPropertyAnimation* mScrollAnimation = nullptr;
    int mItemHeight = 0;
    int mSelectedIndex = -1;
    int mHighlightedIndex = -1;
    // Read by list drivers on the dispatch thread.
    std::atomic<int> mItemCount{0};
    QList<int> mDisabledIndexes;
    QList<int> mUnselectableIndexes;
    QPoint mLastTouchPoint;
    bool mDraggingHandle = false;
    sTextStyle mSelectedTextStyle;
    sTextStyle mNormalTextStyle;
    sTextStyle mTouchedTextStyle;
    sTextStyle mInactiveTextStyle;
    bool mInsertAtFront = false;
    bool mSelectionHidden = false;
    QPoint mDragStartPoint;
    qint64 mDragStartTime = 0;
    QPoint mLastSamplePoint;
    qint64 mLastSampleTime = 0;
    QList<double> mVelocitySamples;
    QTimer* mDecelerationTimer = nullptr;
    double mVelocity = 0.0;
    bool mSwipeEnabled = false;
    bool mSwipeEmitted = false;
    // An item took the current press: its release clicks nothing.
    bool mPressConsumed = false;
    tClock mClock;
};
