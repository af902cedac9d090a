#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/PeakBandMeterWidget.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{
const QSize kMeterSize(14, 120);
const QSize kStereoSize(21, 120);
const QSize kBandSize(11, 80);
const QSize kHorizontalSize(120, 14);
constexpr SWORD kMin = -15360;
constexpr SWORD kMax = 1536;

// Draws the bar meters' pictures and passes every other one on to the factory there was.
class cBarMeterGalleryFactory : public cGraphicsFactoryInterface
{
public:
    explicit cBarMeterGalleryFactory(cGraphicsFactoryInterface* next) : mNext(next) {}

#define MM_PASSING_MAKER(name)                                                                                         \
    QPixmap name(QSize size, QString style) override { return Pass(&cGraphicsFactoryInterface::name, size, style); }
    MM_GRAPHICS_FACTORY_MAKERS(MM_PASSING_MAKER)
#undef MM_PASSING_MAKER

private:
    using tMaker = QPixmap (cGraphicsFactoryInterface::*)(QSize, QString);

    QPixmap Pass(tMaker maker, QSize size, const QString& style)
    {
        if (size.width() <= 0 || size.height() <= 0)
            return QPixmap();
        const bool ours = !style.contains(QStringLiteral("HISTOGRAM")) && style.contains(QStringLiteral("METER"));
        if (ours && (maker == &cGraphicsFactoryInterface::GetMeterBackground ||
                     maker == &cGraphicsFactoryInterface::GetStereoMeterBackground))
            return Plain(size, QColor(30, 30, 34));
        if (ours && (maker == &cGraphicsFactoryInterface::GetMeterGradient ||
                     maker == &cGraphicsFactoryInterface::GetStereoMeterGradient ||
                     maker == &cGraphicsFactoryInterface::GetMeterWithScale ||
                     maker == &cGraphicsFactoryInterface::GetStereoMeterWithScale))
        {
            const bool lit = !style.contains(QStringLiteral("INACTIVE"));
            return Bar(size, lit, style.startsWith(QStringLiteral("PEAK_HOLD_PEAK_BAND")));
        }
        if (mNext != nullptr)
            return (mNext->*maker)(size, style);
        return Plain(size, QColor(128, 128, 128));
    }
    static QPixmap Plain(QSize size, QColor colour)
    {
        QPixmap pixmap(size);
        pixmap.fill(colour);
        return pixmap;
    }
    // Green to red from the bottom (blue for a highlighted band), dim where dark.
    static QPixmap Bar(QSize size, bool lit, bool highlighted)
    {
        QPixmap pixmap(size);
        QPainter painter(&pixmap);
        QLinearGradient gradient(0, size.height(), 0, 0);
        const int dim = lit ? 100 : 25;
        if (highlighted)
        {
            gradient.setColorAt(0, QColor(20, 90, 230).darker(10000 / dim));
            gradient.setColorAt(1, QColor(120, 200, 255).darker(10000 / dim));
        }
        else
        {
            gradient.setColorAt(0, QColor(30, 200, 60).darker(10000 / dim));
            gradient.setColorAt(0.75, QColor(230, 220, 40).darker(10000 / dim));
            gradient.setColorAt(1, QColor(235, 40, 40).darker(10000 / dim));
        }
        painter.fillRect(QRect(QPoint(0, 0), size), gradient);
        return pixmap;
    }
    cGraphicsFactoryInterface* mNext;
};

void InstallBarMeterPictures()
{
    PrepareListboxGallery();
    static cBarMeterGalleryFactory factory(gProjectGraphicsFactory);
    if (gProjectGraphicsFactory != &factory)
        gProjectGraphicsFactory = &factory;
}

cMeterWidget* MakeMeter(QSize size, unsigned type, GAIN level, GAIN peak, bool linked)
{
    auto* meter = new cMeterWidget(nullptr);
    meter->resize(size);
    meter->Setup(kMin, kMax, type, nullptr, 4608);
    meter->SetLinked(linked);
    meter->NewMeterValueLog(level, peak);
    return meter;
}
} // namespace

// Channel meters at -12 dB with a peak at -3 dB, without a source, a stereo pair, a
// horizontal meter and RTA bands with and without the peak-band highlight.
cGalleryPage* MakeBarMeterGalleryPage()
{
    InstallBarMeterPictures();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("BarMeter"));
    page->AddState(QStringLiteral("Mono, -12 dB, peak -3 dB"), MakeMeter(kMeterSize, 0, -3072, -768, true),
                   kMeterSize);
    page->AddState(QStringLiteral("Unlinked"), MakeMeter(kMeterSize, 0, -3072, -768, false), kMeterSize);

    auto* stereo = new cStereoReadyMeterContainer(nullptr);
    stereo->resize(kStereoSize);
    stereo->SetupMeters(kMin, kMax);
    stereo->SetStereo(true);
    stereo->GetLeftMeter()->SetLinked(true);
    stereo->GetRightMeter()->SetLinked(true);
    stereo->GetLeftMeter()->NewMeterValueLog(-1536, -1536);
    stereo->GetRightMeter()->NewMeterValueLog(-9216, -9216);
    page->AddState(QStringLiteral("Stereo, -6 dB and -36 dB"), stereo, kStereoSize);

    cMeterWidget* horizontal = MakeMeter(kHorizontalSize, 6, -3072, -3072, true);
    horizontal->SetAlignment(1);
    // The turned pictures and the new bar length follow at the next layout of the scale.
    horizontal->SetScale();
    horizontal->NewMeterValueLog(-3072, -3072);
    page->AddState(QStringLiteral("Horizontal, -12 dB"), horizontal, kHorizontalSize);

    for (bool highlighted : {false, true})
    {
        auto* band = new cPeakBandMeterWidget(nullptr);
        band->Setup(kMin, 0, 0, nullptr, 0);
        band->SetPeakBand(highlighted);
        band->SetLinked(true);
        band->NewMeterValueLog(-7680, -7680);
        page->AddState(highlighted ? QStringLiteral("Peak band") : QStringLiteral("RTA band"), band, kBandSize);
    }
    return page;
}
