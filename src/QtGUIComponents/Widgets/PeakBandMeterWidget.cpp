#include "QtGUIComponents/Widgets/PeakBandMeterWidget.h"

#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

cPeakBandMeterWidget::cPeakBandMeterWidget(QWidget* parent) : cMeterWidget(parent)
{
    resize(11, 80);
    mPeakBand = false;
}

cPeakBandMeterWidget::~cPeakBandMeterWidget()
{
    emit AboutToBeDeleted();
    mNormalInactivePixmap = QPixmap();
    mNormalActivePixmap = QPixmap();
    mPeakBandInactivePixmap = QPixmap();
    mPeakBandActivePixmap = QPixmap();
}

void cPeakBandMeterWidget::SetPeakBand(bool peakBand)
{
    if (peakBand == mPeakBand)
        return;
    mPeakBand = peakBand;
    mBar->mActivePixmap = peakBand ? mPeakBandActivePixmap : mNormalActivePixmap;
    mBar->mInactivePixmap = peakBand ? mPeakBandInactivePixmap : mNormalInactivePixmap;
    cDrawingUtility::ThreadSafeUpdate(mBar);
}

void cPeakBandMeterWidget::UpdatePixmaps()
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mBackgroundPixmap = factory->GetMeterBackground(size(), QStringLiteral("PEAK_HOLD_METER"));
    // The analyser's scale is its own: the range without any offset.
    const QString suffix = QStringLiteral(" Min:**%1** Max:**%2** ").arg(mMin.load()).arg(mMax.load());
    const QSize barSize = mBar->size();
    const QString normal = QStringLiteral("PEAK_HOLD_METER") + suffix;
    mNormalActivePixmap = factory->GetMeterGradient(barSize, normal + QStringLiteral("ACTIVE"));
    mNormalInactivePixmap = factory->GetMeterGradient(barSize, normal + QStringLiteral("INACTIVE"));
    const QString peak = QStringLiteral("PEAK_HOLD_PEAK_BAND_METER") + suffix;
    mPeakBandActivePixmap = factory->GetMeterGradient(barSize, peak + QStringLiteral("ACTIVE"));
    mPeakBandInactivePixmap = factory->GetMeterGradient(barSize, peak + QStringLiteral("INACTIVE"));
    // Hands the current look's new pictures to the bar.
    mPeakBand = !mPeakBand;
    SetPeakBand(!mPeakBand);
    cDrawingUtility::ThreadSafeUpdate(this);
}
