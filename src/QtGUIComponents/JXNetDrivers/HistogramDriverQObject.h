#pragma once

#include "QtGUIComponents/Widgets/MeterDriverBase.h"
#include "QtGUIComponents/Widgets/RingBuffer.h"

#include <QObject>
#include <atomic>

// Keeps the last readings of one meter source for a histogram: readings arrive on the
// syscall thread and are stored, and announced, on the driver's own (GUI) thread.
class cHistogramDriverQObject : public QObject, public cMeterDriverBase
{
    Q_OBJECT
    Q_INTERFACES(cMeterDriverBase)
public:
    cHistogramDriverQObject(QObject* parent, const char* name, UWORD cacheSize);
    ~cHistogramDriverQObject() override = default;

    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetActive(bool active) override;
    void SetControlName(const char* name) override;
    bool UsesLevelAndPeakParameter() override { return false; }

    // Fills every slot with the off value.
    void ClearCache();
    // GUI thread.
    const cRingBuffer<GAIN>& GetHistory() const { return mCache; }
    bool IsEnabled() const { return mEnabled.load(); }

signals:
    void CacheUpdated(GAIN MeterValue);
    void EnabledChanged(bool Enabled);
    void NewNetworkValue(GAIN MeterValue);

private slots:
    void NetworkValueRecieved(GAIN MeterValue);

private:
    cRingBuffer<GAIN> mCache;
    UWORD mCacheSize;
    std::atomic<bool> mEnabled{false};
};
