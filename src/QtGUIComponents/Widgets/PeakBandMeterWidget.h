#pragma once

#include "QtGUIComponents/Widgets/MeterWidget.h"

// A band of the real-time analyser: a bar meter with one peak-hold look and a second look
// that marks the band holding the analyser's peak. Both looks are made whenever the
// pictures are rebuilt, so moving the highlight costs no drawing.
class cPeakBandMeterWidget : public cMeterWidget
{
    Q_OBJECT
public:
    explicit cPeakBandMeterWidget(QWidget* parent);
    ~cPeakBandMeterWidget() override;

    void SetPeakBand(bool peakBand);
    bool IsPeakBand() const { return mPeakBand; }

protected slots:
    void UpdatePixmaps() override;

private:
    bool mPeakBand = false;
    QPixmap mNormalInactivePixmap;
    QPixmap mNormalActivePixmap;
    QPixmap mPeakBandInactivePixmap;
    QPixmap mPeakBandActivePixmap;
};
