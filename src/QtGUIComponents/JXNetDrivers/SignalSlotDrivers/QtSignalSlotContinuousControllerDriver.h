#pragma once

#include "JXNet/Core/ContCtrl.h"
#include "JXNet/Core/JXTypes.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>

// A continuous parameter for QML and plain Qt code, without a widget. The net object polls the
// raw value on every tick and informs its subscribers of changes; values from the network
// are stored here and announced by signals.
//
// Threads: GetValue and SetValue(UWORD) run on the dispatch thread, everything else on the
// GUI thread. The raw value is an atomic because both sides write it, and the range, which
// QML and the network both set, is read and written under its own lock; signals emitted on
// the dispatch thread reach GUI receivers queued.
class cQtSignalSlotContinuousControllerDriver : public QObject, public cContinuousControllerDriver
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY NetObjectNameChanged)
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int network_value READ networkValue WRITE SetNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int range READ range NOTIFY rangeChanged)
public:
    // QML creates it with the defaults: no name, the full range, no level type, a read
    // signal every 50 polls (once a second).
    explicit cQtSignalSlotContinuousControllerDriver(const char* name = nullptr, UWORD min = 0, UWORD max = 0xFFFF,
                                                     UBYTE levelType = 0, UBYTE readDivisor = 50);
    ~cQtSignalSlotContinuousControllerDriver() override;

    QString netObjectName() const;
    // Creates the net object once; a later name is reported and refused.
    void setNetObjectName(const QString& name);
    float value() const;
    int networkValue() const { return mValue.load(); }
    int range() const;
    // Where a raw value sits in the current range, 0..1; any thread.
    float NormalisedValueOf(UWORD value) const;

    Q_INVOKABLE void setRange(UWORD Min, UWORD Max, bool LevelType);
    Q_INVOKABLE void setValue(float value);

    // cContinuousControllerDriver, called by the net object on the dispatch thread.
    UBYTE GetTouched() override { return 0; }
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    // Also announces the new span, whether QML or the network set it.
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;

public slots:
    void SetNetworkValue(int Value);
    void SetValue(float Value);

signals:
    void ControllerValueRead(int Value);
    void ValueChanged(int Value);
    void ValueChanged(float Value);
    void ValuePropertyChanged();
    void NetObjectNameChanged();
    void rangeChanged();

private:
    void StoreAndAnnounce(UWORD value);

    mutable std::mutex mRangeMutex;
    std::atomic<UWORD> mValue;
    UBYTE mReadDivisor;
    UBYTE mReadCounter = 0;
};
