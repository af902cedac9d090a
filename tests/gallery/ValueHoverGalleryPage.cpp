#include "GalleryPage.h"

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/Widgets/JXCCTextHover.h"

#include <QPainter>

namespace
{
const QSize kGraphSize(200, 100);

// A dark graph area with a round handle at the anchor, as the EQ and dynamics graphs show it.
class cGraphWithHandle : public QWidget
{
public:
    explicit cGraphWithHandle(QPoint handle) : QWidget(nullptr), mHandle(handle)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(30, 32, 36));
        painter.setPen(QColor(70, 74, 80));
        for (int y = 20; y < height(); y += 20)
            painter.drawLine(0, y, width(), y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 150, 30));
        painter.drawEllipse(QPointF(mHandle), 6, 6);
    }

private:
    QPoint mHandle;
};

const cJXCCFormat* GainFormat()
{
    static const cJXCCFormat format(cJXCCFormat::GAIN_OFFSET_DB, cJXCCFormat::ONE_DECIMAL_PLACE);
    return &format;
}

// A graph whose hover shows value at the handle, faded in at once and kept up.
QWidget* MakeGraph(QPoint handle, UWORD value, bool above, bool shown)
{
    cGraphWithHandle* graph = new cGraphWithHandle(handle);
    graph->resize(kGraphSize);
    cJXCCTextHover* hover = new cJXCCTextHover(sTextStyle(), sTextStyle(), GainFormat(), graph);
    hover->SetDurations(0, 3600 * 1000, 0);
    hover->SetHoverEnabled(true);
    hover->ShowValue(value, handle.x(), handle.y() + (above ? -8 : 8), above, false);
    if (shown)
        hover->AnimateValueText();
    return graph;
}
} // namespace

// The value hover beside a graph handle: below and above it, held inside the graph at its
// edges, and hidden.
cGalleryPage* MakeValueHoverGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ValueHover"));
    page->AddState(QStringLiteral("Below the handle"), MakeGraph(QPoint(100, 30), 32768 - 3200, false, true),
                   kGraphSize);
    page->AddState(QStringLiteral("Above the handle"), MakeGraph(QPoint(100, 70), 32768 + 1536, true, true),
                   kGraphSize);
    page->AddState(QStringLiteral("Held at the right edge"), MakeGraph(QPoint(196, 40), 32768 + 3072, false, true),
                   kGraphSize);
    page->AddState(QStringLiteral("Held at the top"), MakeGraph(QPoint(10, 4), 0, true, true), kGraphSize);
    page->AddState(QStringLiteral("Hidden"), MakeGraph(QPoint(100, 30), 32768, false, false), kGraphSize);
    return page;
}
