#pragma once

#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/RingBuffer.h"
#include "JXNet/Core/JXTypes.h"

#include <memory>

// The curve of a histogram: holds the samples (lengths in pixels down from the top edge) and
// draws the inactive scale over the whole area and the active scale between the top edge and
// the curve, newest sample at the right edge. GUI thread only.
class cInnerHistogramWidget : public cBasicMeterWidget
{
    Q_OBJECT
public:
    explicit cInnerHistogramWidget(QWidget* parent);
    ~cInnerHistogramWidget() override = default;

    // Replaces the samples by an empty buffer of count entries (at least 1).
    void SetHistoryLength(UWORD count);
    // Recomputes the step from the width; answers the capacity.
    uint32_t UpdateStep();
    void Repaint();

    cRingBuffer<double>& GetSamples() { return *mSamples; }
    double GetStep() const { return mStep; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<cRingBuffer<double>> mSamples;
    double mStep = 0.25;
};
