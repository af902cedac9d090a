#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

// The bands of one EQ graph, whatever holds them: the graph reads the band values through
// the getters, writes the user's changes through the slots and follows the change signals.
// Band indices count from 0.
class cPEQDriverInterface : public QObject
{
    Q_OBJECT
public:
    explicit cPEQDriverInterface(QObject* parent = nullptr) : QObject(parent) {}
    ~cPEQDriverInterface() override = default;

    virtual GAIN GetGain(uint BandIndex) const = 0;
    virtual UWORD GetFreq(uint BandIndex) const = 0;
    virtual UWORD GetWidth(uint BandIndex) const = 0;
    virtual UWORD GetFreqMin(uint BandIndex) const = 0;
    virtual UWORD GetFreqMax(uint BandIndex) const = 0;
    virtual UBYTE GetType(uint BandIndex) const = 0;
    virtual bool IsBypassed(uint BandIndex) const = 0;
    virtual bool IsFullyBypassed() const = 0;

signals:
    void GainChanged(uint BandIndex, GAIN Gain);
    void FreqChanged(uint BandIndex, UWORD Freq);
    void WidthChanged(uint BandIndex, UWORD Width);
    void TypeChanged(uint BandIndex, UBYTE Type);
    void FreqRangeChanged(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void BypassChanged(uint BandIndex, bool Bypass);
    void FullyBypassedChanged(bool Bypass);

public slots:
    virtual void SetBandGain(uint BandIndex, GAIN Gain) = 0;
    virtual void SetBandFreq(uint BandIndex, UWORD Freq) = 0;
    virtual void SetBandWidth(uint BandIndex, UWORD Width) = 0;
    virtual void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax) = 0;
    virtual void SetBandType(uint BandIndex, UBYTE Type) = 0;
    virtual void SetBandBypassed(uint BandIndex, bool Bypass) = 0;
    virtual void SetFullyBypassed(bool Bypass) = 0;
};

Q_DECLARE_METATYPE(cPEQDriverInterface*)
