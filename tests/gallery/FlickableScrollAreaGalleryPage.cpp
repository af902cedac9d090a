#include "GalleryPage.h"

#include "KQXQtGUIComponents/FormFramework/FormBase.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/FlickableScrollAreaPermissionBlocking.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

namespace
{
const QSize kFormSize(790, 600);

// Rows of alternating shades, as a list of controls would show.
class cRowsContent : public QWidget
{
public:
    explicit cRowsContent(QSize size) { resize(size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 40)
            painter.fillRect(0, y, width(), 40, (y / 40) % 2 == 0 ? QColor(70, 72, 76) : QColor(44, 46, 50));
    }
};

void Fill(cFlickableScrollArea* area, QSize content)
{
    area->mVerticalFlickEnabled = true;
    area->SetContentWidget(new cRowsContent(content));
}

void Tap(cFlickableScrollArea* area, QPoint at)
{
    QWidget* overlay = area->GetOverlayWidget();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        QMouseEvent event(type, at, at, overlay->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &event);
    }
}
// Taps the area once it is shown, when the control under the finger can be found.
class cTapOnShow : public QObject
{
public:
    cTapOnShow(cFlickableScrollArea* area, QPoint at) : QObject(area), mArea(area), mAt(at)
    {
        area->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mArea && event->type() == QEvent::Show && !mDone)
        {
            mDone = true;
            Tap(mArea, mAt);
        }
        return false;
    }

private:
    cFlickableScrollArea* mArea;
    QPoint mAt;
    bool mDone = false;
};
} // namespace

// The flickable area scrolled half way, and a tap refused for want of a permission.
cGalleryPage* MakeFlickableScrollAreaGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("FlickableScrollArea"));

    cFlickableScrollArea* area = new cFlickableScrollArea(nullptr);
    Fill(area, QSize(240, 800));
    area->resize(240, 240);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
    page->AddState(QStringLiteral("Scrolled half way"), area, QSize(240, 240));

    // The form's overlays go on its layered layout, over a white page.
    cFormBase* form = new cFormBase(cControlData(nullptr), nullptr);
    form->resize(kFormSize);
    cLayeredWidgetLayout* layout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), kFormSize), form);
    QWidget* formPage = new QWidget(nullptr);
    QPalette palette = formPage->palette();
    palette.setColor(QPalette::Window, Qt::white);
    formPage->setPalette(palette);
    formPage->setAutoFillBackground(true);
    layout->SetMainWidget(formPage);
    cFlickableScrollAreaPermissionBlocking* guarded =
        new cFlickableScrollAreaPermissionBlocking(formPage, form, USER_PERMISSION_CONFIGURATION, false);
    Fill(guarded, QSize(300, 800));
    guarded->setGeometry(20, 20, 300, 560);
    guarded->PermissionChanged(false, USER_PERMISSION_CONFIGURATION);
    new cTapOnShow(guarded, QPoint(100, 100));
    page->AddState(QStringLiteral("Refused tap"), form, kFormSize);
    return page;
}
