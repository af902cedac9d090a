#pragma once

// gMeterRepaintEnabled, the switch of every bar's repaint requests.
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <atomic>

// The bar inside a meter: shows a level, and a one-pixel peak line, by copying parts of a
// lit and a dark picture of its own size. Levels arrive in pixels on the syscall thread; the
// bar works out the band that changed and has the GUI thread repaint only that.
class cBasicMeterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cBasicMeterWidget(QWidget* parent);
    ~cBasicMeterWidget() override = default;

    // The bar length: the height when vertical, the width when horizontal.
    int GetMaxPixels();
    void SetLevelInPixels(int level);
    void SetLevelAndPeakInPixels(int level, int peak);
    void SetMeterSuppressed(bool) {}

    // Written by the owner; the bar itself writes only the level and the peak.
    std::atomic<int> mLevelPixels{0};
    std::atomic<int> mPeakPixels{0};
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    bool mFillFromStart = true;
    // 0 vertical, 1 horizontal; also read by the level setters on the syscall thread.
    std::atomic<int> mAlignment{0};
    // No source: the whole dark picture is shown.
    std::atomic<bool> mUnlinked{true};
    bool mFlagA = false;
    bool mFlagB = false;

signals:
    void UpdateThisRect(QRect DirtyRect);

private slots:
    void MeterSuppression(bool) {}
    void UpdateRect(QRect DirtyRect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ChangedBand(int lo, int hi);
    void RequestRectUpdate(const QRect& rect);
};
