#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/switch.h"

#include <QObject>
#include <QString>
#include <atomic>

// An on/off or small integer state of the engine for QML buttons and plain Qt code. Local
// changes only raise Qt signals: the switch object polls the value on its tick and sends what
// changed. Values from the network arrive through SetState with the full set of signals.
//
// Threads: GetState and SetState run on the dispatch thread, the setters on the GUI thread;
// the value both sides write is an atomic.
class cQtSignalSlotSwitchDriver : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int integerValue READ integerValue WRITE SetValue NOTIFY IntegerValuePropertyChanged)
public:
    // QML creates it with no name, a read signal every 50 polls and on the tick list.
    explicit cQtSignalSlotSwitchDriver(const char* name = nullptr, UBYTE readDivisor = 50, bool tick = true);
    ~cQtSignalSlotSwitchDriver() override;

    // A null string while there is no net object.
    QString netObjectName() const;
    void setNetObjectName(const QString& name) { setNetObjectName(name, true); }
    // Creates the net object once, on the tick list when asked; a later name is reported and refused.
    void setNetObjectName(const QString& name, bool tick);

    bool value() const;
    int integerValue() const { return mValue.load(); }
    // Destroys the net object; the driver keeps working locally.
    void ReleaseNetObject();

    // cSwitchBaseDriver, called by the net object on the dispatch thread.
    UBYTE GetState() override;
    void SetState(UBYTE value) override;

public slots:
    void SetValue(int Value);
    void setValue(bool Value);

signals:
    void SwitchRead(int Value);
    void ValueChanged(int Value);
    void ValueChanged(bool Value);
    void ValuePropertyChanged();
    void IntegerValuePropertyChanged();
    void netObjectNameChanged();

private:
    std::atomic<UBYTE> mValue{0};
    UBYTE mReadDivisor;
    UBYTE mReadCounter = 0;
};
