#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class cFlickablePagerTransition;
class QState;
class QStateMachine;

// A row of pages of which one is shown. The user turns to the next or previous page by
// dragging sideways, or taps a page's dot in the strip under the pages; the turn is drawn as
// a turning cube. The pages wrap round. While no turn is under way, presses and moves on the
// shown page are passed on to its controls. The gesture logic is a state machine driven by
// the pager's own signals; it starts at the first pass of the event loop, so the owner adds
// its pages right after construction. GUI thread only.
class cFlickablePager : public QWidget
{
    Q_OBJECT
public:
    explicit cFlickablePager(QWidget* parent);
    ~cFlickablePager() override = default;

    // A new empty page for the caller to fill; sized at the pager's next resize.
    QWidget* AddPage();
    QRect GetPageDotRect(int index) const;
    void CreateDotPixmaps();

    int GetCurrentPage() const { return mCurrentPage; }
    int GetTargetPage() const { return mTargetPage; }
    float GetPosition() const { return mPosition; }
    float GetDirection() const { return mDirection; }
    float GetResumePosition() const { return mResumePosition; }
    int GetDragOffset() const { return mDragOffset; }
    bool IsMouseDown() const { return mMouseDown; }
    bool IsForwardingMouseEvents() const { return mForwardMouseEvents; }
    const QList<QWidget*>& GetPages() const { return mPages; }
    QWidget* GetDragArea() const { return mDragArea; }
    cFlickablePagerTransition* GetTransition() const { return mTransition; }
    QStateMachine* GetStateMachine() const { return mStateMachine; }
    const QPixmap& GetActiveDotPixmap() const { return mActiveDotPixmap; }
    const QPixmap& GetInactiveDotPixmap() const { return mInactiveDotPixmap; }
    // Names of the states the machine is in: "showing", "animating" or "dragging".
    QString GetStateName() const;

signals:
    void PageAdded();
    void PageButtonPressed();
    void HorizontalMouseDrag();
    void PageTransitionComplete();
    void DragAreaMouseDown();
    void DragAreaMouseUp();
    void DragAreaMouseMove();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnAPageEntered();
    void OnAPageExited();
    void FinishTransitionToPageEntered();
    void FinishTransitionToPageExited();
    void PartialTransitionMouseMove();

private:
    void ForwardMouseEvent(QMouseEvent* event);
    QWidget* Page(int index) const;

    QStateMachine* mStateMachine;
    QState* mShowingState;
    QState* mAnimatingState;
    QState* mDraggingState;
    QWidget* mDragArea;
    QList<QWidget*> mPages;
    int mIndicatorStripHeight = 20;
    bool mMouseDown = false;
    double mPressX = 0.0;
    int mDragOffset = 0;
    int mDragThreshold = 5;
    int mCurrentPage = -1;
    int mTargetPage = 0;
    float mPosition = 0.0f;
    float mDirection = 1.0f;
    float mResumePosition = 0.0f;
    bool mForwardMouseEvents = true;
    cFlickablePagerTransition* mTransition;
    QPixmap mInactiveDotPixmap;
    QPixmap mActiveDotPixmap;
};
