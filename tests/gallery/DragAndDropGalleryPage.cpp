#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace
{
const QSize kAreaSize(320, 220);

void PaintTile(QWidget* widget, const QColor& fill, const QColor& edge, const QString& text)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(widget->rect(), Qt::AlignCenter, text);
}

// A target slot; it lights up while a tile hovers over it.
class cGallerySlot : public QWidget, public cDropReceiver
{
public:
    cGallerySlot(const QString& name, QWidget* parent) : QWidget(parent), mName(name) {}
    QWidget* GetReceiverWidget() override { return this; }
    void DropAction(cDragSource*) override {}
    void DragEnter(cDragSource*) override { SetHovered(true); }
    void DragLeave() override { SetHovered(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The form's style would show in the rounded corners.
        QPainter(this).fillRect(rect(), Qt::white);
        PaintTile(this, mHovered ? QColor(40, 110, 190) : QColor(60, 62, 66),
                  mHovered ? QColor(235, 150, 40) : QColor(120, 120, 125), mName);
    }

private:
    void SetHovered(bool hovered)
    {
        if (hovered != mHovered)
        {
            mHovered = hovered;
            update();
        }
    }
    QString mName;
    bool mHovered = false;
};

// The floating copy of a tile: orange over a slot, grey over nothing.
class cGalleryDragTile : public cDraggableWidget
{
public:
    explicit cGalleryDragTile(const QString& text) : mText(text) { setGeometry(0, 0, 70, 40); }
    void ShowOverReceiver(cDropReceiver*) override { SetOver(true); }
    void ShowNoReceiver() override { SetOver(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        PaintTile(this, mOver ? QColor(235, 150, 40) : QColor(140, 140, 145), Qt::white, mText);
    }

private:
    void SetOver(bool over)
    {
        mOver = over;
        update();
    }
    QString mText;
    bool mOver = false;
};

class cGalleryTile : public cDragSource
{
public:
    cGalleryTile(const QString& text, QWidget* parent) : cDragSource(parent), mText(text) {}
    cDraggableWidget* CreateDragWidget(QPoint) override { return new cGalleryDragTile(mText); }

protected:
    void paintEvent(QPaintEvent*) override { PaintTile(this, QColor(44, 46, 50), QColor(185, 185, 190), mText); }

private:
    QString mText;
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint areaPoint, QWidget* area)
{
    const QPoint global = area->mapToGlobal(areaPoint);
    QMouseEvent event(type, target->mapFromGlobal(global), global, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Drags the tile to `to` once the area is shown: hidden slots are never hovered.
class cDragOnShow : public QObject
{
public:
    cDragOnShow(QWidget* area, QWidget* tile, QPoint to) : QObject(area), mArea(area), mTile(tile), mTo(to)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mArea && event->type() == QEvent::Show && !mDone)
        {
            mDone = true;
            QTimer::singleShot(0, this, [this] {
                SendMouse(mTile, QEvent::MouseButtonPress, QPoint(55, 50), mArea);
                SendMouse(mTile, QEvent::MouseMove, QPoint(70, 50), mArea);
                SendMouse(mTile, QEvent::MouseMove, mTo, mArea);
            });
        }
        return false;
    }

private:
    QWidget* mArea;
    QWidget* mTile;
    QPoint mTo;
    bool mDone = false;
};

// A white form with a tile on the left and two slots on the right; with a finger at `to`
// (area coordinates) when dragging.
QWidget* MakeArea(bool dragging, QPoint to)
{
    QWidget* area = new QWidget(nullptr);
    area->resize(kAreaSize);
    cLayeredWidgetLayout* layout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), kAreaSize), area);
    cColouredWidget* form = new cColouredWidget(nullptr, Qt::white);
    layout->SetMainWidget(form);
    cGalleryTile* tile = new cGalleryTile(QStringLiteral("Ch 1"), form);
    tile->setGeometry(20, 30, 70, 40);
    cGallerySlot* first = new cGallerySlot(QStringLiteral("Slot A"), form);
    first->setGeometry(200, 30, 90, 60);
    cGallerySlot* second = new cGallerySlot(QStringLiteral("Slot B"), form);
    second->setGeometry(200, 120, 90, 60);

    cDragAndDropFramework* framework = new cDragAndDropFramework(area);
    framework->SetReceiverLayout(layout);
    framework->InstallEventFilterOn(tile);
    framework->AddDropReceiver(first);
    framework->AddDropReceiver(second);
    if (dragging)
        new cDragOnShow(area, tile, to);
    return area;
}
} // namespace

cGalleryPage* MakeDragAndDropGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("DragAndDrop"));
    page->AddState(QStringLiteral("Idle"), MakeArea(false, QPoint()), kAreaSize);
    page->AddState(QStringLiteral("Dragging over a slot"), MakeArea(true, QPoint(240, 150)), kAreaSize);
    page->AddState(QStringLiteral("Dragging over nothing"), MakeArea(true, QPoint(130, 170)), kAreaSize);
    return page;
}
