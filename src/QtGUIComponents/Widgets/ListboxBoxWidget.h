#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class cAbstractListItem;
class cListboxWidget;

// The inner area of a list box where the rows, the scroll-bar groove and the handle are
// painted. It keeps only its pictures and the groove's place; everything else it reads from
// the owning list at every paint.
class cListboxBoxWidget : public QWidget
{
    Q_OBJECT
    friend class cListboxWidget;

public:
    explicit cListboxBoxWidget(cListboxWidget* owner);
    ~cListboxBoxWidget() override = default;

    // trunc(8 x scaling) and trunc(28 x scaling).
    static int GetScrollBarWidth();
    static int GetScrollHandleHeight();

    // Redraws the pictures for the current sizes; the owner calls it on resizes and font changes.
    virtual void RebuildPixmaps();
    // The background of one row and the look it stands for; null for no background. At most
    // one of the flags is set: the first rule that applies decides.
    virtual const QPixmap* GetItemBackground(int index, cAbstractListItem* item, bool& selected, bool& touched,
                                             bool& inactive);
    // In box coordinates; a null rectangle while the list does not scroll.
    QRect GetScrollHandleRect() const;

    void SetShowScrollBar(bool show) { mShowScrollBar = show; }
    bool IsScrollBarShown() const { return mShowScrollBar; }
    QRect GetScrollGrooveRect() const { return mScrollGrooveRect; }
    QSize GetItemPixmapSize() const { return mDefaultItemPixmap.size(); }
    cListboxWidget* GetListboxWidget() const { return mListboxWidget; }

protected:
    void paintEvent(QPaintEvent* event) override;

    QPixmap mScrollHandlePixmap;
    QPixmap mScrollGroovePixmap;
    QRect mScrollGrooveRect;
    bool mShowScrollBar = true;
    QColor mBackgroundColour;
    cListboxWidget* mListboxWidget;
    QPixmap mDefaultItemPixmap;
    QPixmap mConnectedSelectedItemPixmap;
    QPixmap mSelectedItemPixmap;
    QPixmap mTouchedItemPixmap;
    QPixmap mInactiveItemPixmap;

private slots:
    void Update();
};
