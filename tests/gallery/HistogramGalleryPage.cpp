#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"
#include "QtGUIComponents/Widgets/HistogramWidget.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace
{
const QSize kHistogramSize(232, 43);

// Passes every picture on to the factory there was, and draws the histogram's own.
class cHistogramGalleryFactory : public cGraphicsFactoryInterface
{
public:
    explicit cHistogramGalleryFactory(cGraphicsFactoryInterface* next) : mNext(next) {}

#define MM_PASSING_MAKER(name)                                                                                         \
    QPixmap name(QSize size, QString style) override { return Pass(&cGraphicsFactoryInterface::name, size, style); }
    MM_GRAPHICS_FACTORY_MAKERS(MM_PASSING_MAKER)
#undef MM_PASSING_MAKER

private:
    QPixmap Pass(QPixmap (cGraphicsFactoryInterface::*maker)(QSize, QString), QSize size, const QString& style)
    {
        if (size.width() <= 0 || size.height() <= 0)
            return QPixmap();
        const bool grey = style.startsWith(QStringLiteral("GREY_HISTOGRAM"));
        if (maker == &cGraphicsFactoryInterface::GetMeterBackground && style.contains(QStringLiteral("HISTOGRAM")))
            return Background(size);
        if (maker == &cGraphicsFactoryInterface::GetMeterWithScale && style.contains(QStringLiteral("HISTOGRAM")))
            return Scale(size, !style.contains(QStringLiteral("INACTIVE")), grey);
        if (mNext != nullptr)
            return (mNext->*maker)(size, style);
        QPixmap plain(size);
        plain.fill(QColor(128, 128, 128));
        return plain;
    }
    static QPixmap Background(QSize size)
    {
        QPixmap pixmap(size);
        QPainter painter(&pixmap);
        QLinearGradient silver(0, 0, size.width(), 0);
        silver.setColorAt(0, QColor(167, 169, 172));
        silver.setColorAt(0.5, QColor(230, 230, 230));
        silver.setColorAt(1, QColor(167, 169, 172));
        painter.fillRect(QRect(QPoint(0, 0), size), silver);
        return pixmap;
    }
    // A red bar (grey when the source is off), dim where inactive, with lines every quarter.
    static QPixmap Scale(QSize size, bool active, bool grey)
    {
        QPixmap pixmap(size);
        QColor bar = grey ? QColor(120, 120, 120) : QColor(235, 32, 39);
        if (!active)
            bar = grey ? QColor(60, 60, 60) : QColor(70, 20, 22);
        pixmap.fill(bar);
        QPainter painter(&pixmap);
        painter.setPen(QColor(255, 255, 255, active ? 160 : 70));
        for (int i = 1; i < 4; ++i)
            painter.drawLine(20, size.height() * i / 4, size.width() - 20, size.height() * i / 4);
        return pixmap;
    }
    cGraphicsFactoryInterface* mNext;
};

void InstallHistogramPictures()
{
    // Other pages' pictures stay as they are: the list boxes' factory goes in first, and
    // this one passes everything but the histogram on to it.
    PrepareListboxGallery();
    static cHistogramGalleryFactory factory(gProjectGraphicsFactory);
    gProjectGraphicsFactory = &factory;
}

// A gain-reduction histogram of 500 samples; count readings of a slow swell.
cHistogramWidget* MakeHistogram(int count, bool linked, bool enabled)
{
    cHistogramWidget* histogram = new cHistogramWidget(nullptr);
    histogram->resize(kHistogramSize);
    histogram->SetupHistory(-6400, 0, 500);
    for (int i = 0; i < count; ++i)
    {
        const double swell = 0.5 - 0.5 * std::cos(i * 0.03);
        histogram->NewMeterValueLog(GAIN(-5600 * swell), 0);
    }
    histogram->SetActive(enabled);
    histogram->SetLinked(linked);
    return histogram;
}
} // namespace

// Gain-reduction histograms: full, half full, without a source and with the source off.
cGalleryPage* MakeHistogramGalleryPage()
{
    InstallHistogramPictures();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Histogram"));
    page->AddState(QStringLiteral("Linked, 500 readings"), MakeHistogram(500, true, true), kHistogramSize);
    page->AddState(QStringLiteral("Linked, 200 readings"), MakeHistogram(200, true, true), kHistogramSize);
    page->AddState(QStringLiteral("Unlinked"), MakeHistogram(500, false, true), kHistogramSize);
    page->AddState(QStringLiteral("Source disabled"), MakeHistogram(500, true, false), kHistogramSize);
    return page;
}
