#pragma once

#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include <QPoint>

class cDragAndDropListboxListener;
class QDrag;
class QMimeData;

// A list box that takes part in Qt's drag and drop: when dragging is enabled a sideways stroke
// on a row drags the row's index out, and as a target it shows where a row from another list
// would go and hands the drop to its listener. Qt's drag loop is mouse driven, so this list
// works on mouse events (the system's mouse events made from touches included).
//
// The drag data is "text/plain" of exactly two bytes: the row, high byte first.
class cDragAndDropListboxWidget : public cListboxWidget
{
    Q_OBJECT
public:
    // A sideways stroke longer than this starts a drag, unscaled.
    static constexpr int DRAG_DISTANCE = 25;

    cDragAndDropListboxWidget(int externalControlFlags, QWidget* parent);
    ~cDragAndDropListboxWidget() override = default;

    void TouchBegin(QPoint p) override;
    void TouchUpdate(QPoint p) override;
    void PaintListboxBox(QPaintEvent* event) override;

    void SetScrollState(int index, int pixelsOffset);
    void SetDropIndicatorIndex(int index);
    int GetDropIndicatorIndex() const { return mDropIndicatorIndex; }
    QPoint GetPressPoint() const { return mPressPoint; }

    // The two-byte form of a row; empty for a row that has none.
    static QByteArray EncodeRow(int row);
    // The row a drag carries, or -1 when the data is not a row of a drag-and-drop list.
    static int DecodeRow(const QMimeData* data);
    // The row of a drag from another drag-and-drop list of this program that names one of its
    // rows; -1 for anything else, which this list refuses.
    int AcceptableDraggedRow(const QDropEvent* event) const;

    // Set by the owner directly. Without a listener drops are refused.
    cDragAndDropListboxListener* mDropListener = nullptr;
    bool mDragEnabled = false;
    // 0: a bar between the rows; 1: the target row in the overwrite look; other values: nothing.
    int mDropMode = 0;

protected:
    // Runs Qt's drag loop; returns when the drag has ended.
    virtual Qt::DropAction ExecDrag(QDrag* drag);
    // The object that started the drag: a widget of this program, null for another program.
    virtual QObject* GetDragOrigin(const QDropEvent* event) const;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateDropIndicator(const QDropEvent* event);

    QPoint mPressPoint;
    int mDropIndicatorIndex = -1;
};
