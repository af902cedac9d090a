#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/CustomHeader.h"
#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/ScrollArea.h"

#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

namespace
{
// Content of coloured bands, so a scrolled view shows how far it moved.
class cBandedContent : public QWidget
{
public:
    explicit cBandedContent(QSize size) { resize(size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); x += 40)
            painter.fillRect(x, 0, 40, height(), (x / 40) % 2 == 0 ? QColor(60, 120, 200) : QColor(230, 230, 230));
    }
};
} // namespace

// The drag-scrolled area, the thin bars and the button header at scale 1.
cGalleryPage* MakeScrollAreaGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ScrollArea"));

    cScrollArea* area = new cScrollArea(nullptr);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(new cBandedContent(QSize(800, 120)));
    area->resize(240, 120);
    // Dragged 20 px to the left: half a band has gone.
    area->BeginDrag(QPoint(100, 60));
    area->DragTo(QPoint(80, 60));
    area->EndDrag();
    page->AddState(QStringLiteral("Dragged 20 px left"), area, QSize(240, 120));

    QWidget* bars = new QWidget();
    bars->setAutoFillBackground(true);
    cCustomScrollBar* vertical = new cCustomScrollBar(bars, false, 28, 8, Qt::black);
    vertical->setGeometry(0, 0, 8, 120);
    vertical->setRange(0, 100);
    vertical->setValue(100);
    cCustomScrollBar* horizontal = new cCustomScrollBar(bars, true, 28, 8, Qt::black);
    horizontal->setGeometry(20, 0, 200, 8);
    horizontal->setRange(0, 100);
    horizontal->setValue(0);
    page->AddState(QStringLiteral("Bars at the end and at the start"), bars, QSize(240, 120));

    QWidget* holder = new QWidget();
    QStandardItemModel* model = new QStandardItemModel(1, 2, holder);
    model->setHeaderData(0, Qt::Horizontal, QStringList{QStringLiteral("Input"), QStringLiteral("1")});
    model->setHeaderData(1, Qt::Horizontal, QStringList{QStringLiteral("Output"), QStringLiteral("0")});
    QPixmap indicator(10, 10);
    indicator.fill(QColor(240, 160, 30));
    cCustomHeader* header =
        new cCustomHeader(indicator, cFontManager::Instance()->GetTextStyle(7), Qt::Horizontal, holder);
    header->setModel(model);
    header->setGeometry(0, 0, 220, 40);
    page->AddState(QStringLiteral("Header, first section flagged"), holder, QSize(240, 40));
    return page;
}
