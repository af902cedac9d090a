#pragma once

#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QImage>
#include <QPixmap>
#include <atomic>

class cBasicMeterWidget;

// The bar meter: channel, gain-reduction, square, tiny and segmented meters. Maps GAIN
// readings to pixels of its inner bar and builds a background and the bar's lit and dark
// pictures, from the graphics factory by style or from two pictures given by the caller.
// The meter type (0..13) selects the look, the direction and how the source is linked.
class cMeterWidget : public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetLevel)
public:
    explicit cMeterWidget(QWidget* parent);
    ~cMeterWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void SetControlName(const char* name) override;
    void SetLinked(bool linked) override;
    void SetMeterSuppression(bool suppress) override;

    // images: null, or [0] the dark and [1] the lit bar; not copied, read at every rebuild.
    virtual void Setup(SWORD min, SWORD max, unsigned meterType, const QImage* images, SWORD scaleOffset);
    // Syscall thread.
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetActive(bool active) override;
    bool UsesLevelAndPeakParameter() override;

    void SetScale();
    void SetScaleHidden(bool hidden);
    void SetNumericalScale(bool numerical);
    // 0 left half of a stereo pair, 1 right half, 2 mono.
    void SetChannelPosition(int position);
    // thresholds: one GAIN per segment, not copied; the bar lights up to the first one above the level.
    void SetSegmented(UBYTE count, const SWORD* thresholds, int alignment);
    void SetAlignment(int alignment);
    int GetLevel() const { return mLevel.load(); }

    cBasicMeterWidget* GetBar() const { return mBar; }
    bool IsStereoHalf() const;

signals:
    void RequestPixmapUpdate();

protected slots:
    virtual void UpdatePixmaps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void UpdateLevel();
    void GetPixmapsFromGraphicsFactory();
    void GetPixmapsFromImages();
    QString StyleName() const;

    cBasicMeterWidget* mBar;
    int mInset = 0;
    // Written on the GUI thread and read by the levels on the syscall thread.
    std::atomic<bool> mSegmented{false};
    std::atomic<UBYTE> mSegmentCount{12};
    std::atomic<const SWORD*> mSegmentThresholds{nullptr};
    std::atomic<float> mSegmentPixels{0};
    int mChannelPosition = 2;
    std::atomic<SWORD> mLevel{SWORD(0x8001)};
    std::atomic<SWORD> mPeak{SWORD(0x8001)};
    SWORD mScaleOffset = 0;
    std::atomic<float> mPixelsPerUnit{0};
    const QImage* mImages = nullptr;
    unsigned mMeterType = 0;
    bool mScaleShown = true;
    bool mLineScale = true;
    std::atomic<bool> mActive{true};
    QPixmap mBackgroundPixmap;
    std::atomic<int> mMaxPixels{0};
    std::atomic<SWORD> mMax{0};
    std::atomic<SWORD> mMin{0};
};
