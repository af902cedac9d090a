#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/switch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>

// A list of selectable entries over one switch net object: the network carries a value,
// the screens work with an index into the table of values. Encoder steps (parameter 4097)
// move through the list in 1/256 of an entry, so short lists need several steps per entry.
//
// Threads: GetState, SetState and ApplyDelta run on the dispatch thread, the rest on the GUI
// thread. The value and the position are atomics; the table, which the GUI thread fills while
// the dispatch thread looks values up in it, is read and written under its own lock.
class cQtSignalSlotListBoxDriver : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    Q_PROPERTY(int Value READ GetValue WRITE SetValue NOTIFY ValueChanged)
public:
    explicit cQtSignalSlotListBoxDriver(const char* name = nullptr, const QList<UBYTE>& values = QList<UBYTE>(),
                                        UBYTE readDivisor = 50);
    ~cQtSignalSlotListBoxDriver() override;

    // A null string while there is no net object.
    QString netObjectName() const;
    // Creates the net object once; a later name is reported and refused.
    void setNetObjectName(const QString& name);
    const char* GetNetObjectName() const;

    // The index whose value is the current value, -1 when the table has none.
    int currentIndex() const;
    int GetValue() const { return mValue.load(); }
    // Position in 1/256 of an entry, 0xFF00 while the value is not in the table.
    UWORD GetPosition() const { return mPosition.load(); }
    int GetNumberOfValues() const;

    void AppendValue(UBYTE value);
    void ClearValues();
    // Destroys the net object; the driver keeps working locally.
    void ReleaseNetObject();

    // cSwitchBaseDriver, called by the net object on the dispatch thread.
    UBYTE GetState() override;
    void SetState(UBYTE value) override;
    void SetSwitchOption(SWORD delta) override { ApplyDelta(delta); }
    void ApplyDelta(SWORD delta);

public slots:
    void SetCurrentIndex(int Index);
    void SetValue(UBYTE arg);

signals:
    void SwitchRead(int Value);
    void ValueChanged(int Value);
    void CurrentIndexChanged();
    void netObjectNameChanged();

private:
    // Callers hold mValuesMutex.
    int IndexOfLocked(UBYTE value) const { return mValues.key(value, -1); }
    static UWORD PositionOf(int index) { return static_cast<UWORD>(index * 256); }

    std::atomic<UBYTE> mValue{0};
    QMap<int, UBYTE> mValues;
    mutable std::mutex mValuesMutex;
    std::atomic<UWORD> mPosition{0};
    UBYTE mReadDivisor;
    UBYTE mReadCounter = 0;
};
