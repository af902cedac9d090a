#pragma once

#include "QtGUIComponents/Widgets/MeterWidgetBase.h"
#include "QtGUIComponents/Widgets/RingBuffer.h"

#include <QPixmap>
#include <atomic>

class cInnerHistogramWidget;

// A scrolling history of one gain value (gain reduction of compressors and gates): a styled
// background with an inner curve whose active area hangs from the top and grows as the value
// falls toward Min. Set up once with SetupHistory; until then it paints nothing. Readings may
// come from any thread; the samples are pushed on the GUI thread.
class cHistogramWidget : public cMeterWidgetBase
{
    Q_OBJECT
public:
    explicit cHistogramWidget(QWidget* parent);
    ~cHistogramWidget() override;

    void SetupHistory(GAIN min, GAIN max, UWORD count);
    // Replaces the samples by the converted history, oldest first; repaints nothing.
    void LoadHistory(const cRingBuffer<GAIN>& history);
    void Relayout();

    void SetLinked(bool linked) override;
    void SetMeterSuppression(bool suppress) override;
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    bool UsesLevelAndPeakParameter() override { return false; }
    void SetActive(bool enabled) override;

    // The sample length in pixels for a value.
    double ConvertToSample(GAIN value) const;
    cInnerHistogramWidget* GetInnerWidget() const { return mInner; }
    double GetScale() const { return mScale; }
    double GetFullScalePixels() const { return mFullScalePixels; }

signals:
    void RequestPixmapUpdate();

public slots:
    void CacheUpdated(GAIN NewMeterValue);
    void EnabledChanged(bool Enabled);

private slots:
    void UpdatePixmaps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PushSample(GAIN value);

    cInnerHistogramWidget* mInner;
    double mScale = 0;
    QPixmap mBackground;
    std::atomic<bool> mEnabledLook{true};
    GAIN mMax = 0;
    GAIN mMin = 0;
    double mFullScalePixels = 0;
    UBYTE mMargin = 2;
};
