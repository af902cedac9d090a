#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/MeterNet.h"

#include <QObject>
#include <QString>
#include <atomic>

// One meter of the engine for QML: level and peak as numbers from 0 to 1 over a display range,
// besides the raw levels in 1/256 dB. The meter net object runs the ballistics and peak hold;
// the driver follows what it reports.
//
// Threads: levels and steps arrive on the dispatch thread, the setters run on the GUI thread.
// Level, peak and range are atomics; the changes the dispatch thread finds are announced from
// the driver's own thread, so QML and direct receivers only ever see them there.
class cQtSignalSlotMeterDriver : public QObject, public cMeterDisplayDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(float value READ value NOTIFY ValueChanged)
    Q_PROPERTY(float peak READ peak NOTIFY PeakChanged)
    Q_PROPERTY(GAIN bottomOfMeter READ bottomOfMeter WRITE setBottomOfMeter NOTIFY BottomOfMeterChanged)
    Q_PROPERTY(GAIN topOfMeter READ topOfMeter WRITE setTopOfMeter NOTIFY TopOfMeterChanged)
    Q_PROPERTY(GAIN attackStep READ attackStep WRITE setAttackStep NOTIFY attackStepChanged)
    Q_PROPERTY(GAIN decayStep READ decayStep WRITE setDecayStep NOTIFY decayStepChanged)
public:
    static constexpr GAIN QML_BOTTOM_OF_METER = -0x3C00; // -60 dB
    static constexpr GAIN QML_TOP_OF_METER = 0;          // 0 dB
    static constexpr GAIN QML_ATTACK_STEP = 0x7FFF;      // rise without limit
    static constexpr GAIN QML_DECAY_STEP = -768;         // -3 dB per update

    // QML creates it with the defaults below.
    explicit cQtSignalSlotMeterDriver(const char* name = nullptr, GAIN bottom = QML_BOTTOM_OF_METER,
                                      GAIN top = QML_TOP_OF_METER, GAIN attackStep = QML_ATTACK_STEP,
                                      GAIN decayStep = QML_DECAY_STEP, bool startAtZero = false,
                                      QObject* parent = nullptr);
    ~cQtSignalSlotMeterDriver() override;

    // An empty (not null) string while there is no net object.
    QString netObjectName() const;
    // Creates the net object once; a later name is reported and refused.
    void setNetObjectName(const QString& name);
    cMeterNet* GetMeterNet() const { return mMeterNet; }

    float value() const { return Normalise(mValue.load()); }
    float peak() const { return Normalise(mPeak.load()); }
    GAIN GetLevel() const { return mValue.load(); }
    GAIN GetPeak() const { return mPeak.load(); }
    GAIN bottomOfMeter() const { return mBottomOfMeter.load(); }
    GAIN topOfMeter() const { return mTopOfMeter.load(); }
    GAIN attackStep() const { return GetRiseStep(); }
    GAIN decayStep() const { return GetFallStep(); }
    void setAttackStep(GAIN step);
    void setDecayStep(GAIN step);

    // The next level the net object receives is taken over directly as level and peak.
    Q_INVOKABLE void resetMeterBallistics();
    // Destroys the net object; the driver keeps what it last showed.
    void ReleaseNetObject();

    // cMeterDisplayDriverBase, called by the net object on the dispatch thread.
    void DisplayMeter(GAIN level, GAIN peak) override { SetMeterValues(level, peak); }
    void SetRiseStep(GAIN step) override { AttackStepChanged(step); }
    void SetFallStep(GAIN step) override { DecayStepChanged(step); }
    void SetMeterValues(GAIN level, GAIN peak);
    void AttackStepChanged(GAIN step);
    void DecayStepChanged(GAIN step);

public slots:
    void setBottomOfMeter(GAIN BottomOfMeter);
    void setTopOfMeter(GAIN TopOfMeter);

signals:
    void ValueChanged(int Value);
    void ValueChanged(float Value);
    void ValueChanged();
    void PeakChanged();
    void BottomOfMeterChanged(GAIN arg);
    void TopOfMeterChanged(GAIN arg);
    void netObjectNameChanged();
    void attackStepChanged();
    void decayStepChanged();

private:
    float Normalise(GAIN level) const;
    // Runs the announcement on the driver's thread: at once there, queued from elsewhere.
    template <typename F>
    void Announce(F&& announce);

    std::atomic<GAIN> mValue;
    std::atomic<GAIN> mPeak;
    std::atomic<GAIN> mBottomOfMeter;
    std::atomic<GAIN> mTopOfMeter;
    cMeterNet* mMeterNet = nullptr;
};
