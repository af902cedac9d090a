#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QColor>
#include <QObject>
#include <QPointF>

#include <complex>
#include <functional>
#include <vector>

class cPEQQmlBackEnd;

// Widths of a parametric band in octaves, indexed by the high byte of the width value.
extern const double kPEQWidthTable[25];

// Drops every second point that lies (almost) on the line through its neighbours, again
// and again until nothing more goes: the curves then cost few vertices on screen.
std::vector<QPointF> SimplifyCurve(const std::vector<QPointF>& points);

// One filter of the EQ graph: its values in the engine's encodings, the limits the user may
// drag it within, its look, and its magnitude response at every pixel column.
class cPEQQmlBandBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF graphDragPoint READ graphDragPoint NOTIFY graphDragPointChanged)
    Q_PROPERTY(bool bypassed READ bypassed NOTIFY bypassedChanged)
    Q_PROPERTY(double frequencyRangeMin READ frequencyRangeMin WRITE setFrequencyRangeMin NOTIFY frequencyRangeMinChanged)
    Q_PROPERTY(double frequencyRangeMax READ frequencyRangeMax WRITE setFrequencyRangeMax NOTIFY frequencyRangeMaxChanged)
    Q_PROPERTY(double gainRangeMin READ gainRangeMin WRITE setGainRangeMin NOTIFY gainRangeMinChanged)
    Q_PROPERTY(double gainRangeMax READ gainRangeMax WRITE setGainRangeMax NOTIFY gainRangeMaxChanged)
    Q_PROPERTY(bool addToCombined MEMBER mAddToCombined)
    Q_PROPERTY(QColor bandLineColor MEMBER mBandLineColor NOTIFY bandLineColorChanged)
    Q_PROPERTY(QColor bandFillColor MEMBER mBandFillColor NOTIFY bandFillColorChanged)
    Q_PROPERTY(double bandLineWidth READ bandLineWidth WRITE setBandLineWidth NOTIFY bandLineWidthChanged)
    Q_PROPERTY(bool bandSelected READ bandSelected WRITE setBandSelected NOTIFY bandSelectedChanged)

public:
    explicit cPEQQmlBandBase(QObject* parent = nullptr);

    QPointF graphDragPoint() const;
    bool bypassed() const { return mBypassed; }
    double frequencyRangeMin() const;
    double frequencyRangeMax() const;
    double gainRangeMin() const { return mGainRangeMin / 256.0; }
    double gainRangeMax() const { return mGainRangeMax / 256.0; }
    double bandLineWidth() const { return mBandLineWidth; }
    bool bandSelected() const { return mBandSelected; }
    QColor bandLineColor() const { return mBandLineColor; }
    QColor bandFillColor() const { return mBandFillColor; }
    bool addToCombined() const { return mAddToCombined; }

    void setFrequencyRangeMin(double hertz);
    void setFrequencyRangeMax(double hertz);
    void setGainRangeMin(double dB);
    void setGainRangeMax(double dB);
    void setBandLineWidth(double width);
    void setBandSelected(bool selected);

    Q_INVOKABLE virtual void setDragPos(int XPos, int YPos);
    Q_INVOKABLE virtual void setPinchDelta(double PinchDelta);
    virtual void UpdateSPlaneCalculation() = 0;
    virtual void SetType(UBYTE Type) = 0;
    virtual int GetType() const = 0;

    void SetBypassed(bool bypassed);
    void SetBackEnd(cPEQQmlBackEnd* backEnd) { mBackEnd = backEnd; }
    cPEQQmlBackEnd* BackEnd() const { return mBackEnd; }
    void SetNumberOfPoints(int n);

    UWORD Frequency() const { return mFrequency; }
    UWORD Width() const { return mWidth; }
    GAIN Gain() const { return mGain; }
    UWORD FrequencyRangeMinIndex() const { return mFrequencyRangeMin; }
    UWORD FrequencyRangeMaxIndex() const { return mFrequencyRangeMax; }
    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    const std::vector<double>& Response() const { return mResponse; }
    const std::vector<QPointF>& Curve() const { return mCurve; }

signals:
    void graphDragPointChanged();
    void bypassedChanged();
    void bandLineColorChanged();
    void bandFillColorChanged();
    void bandSelectedChanged();
    void frequencyRangeMinChanged();
    void frequencyRangeMaxChanged();
    void gainRangeMinChanged();
    void gainRangeMaxChanged();
    void bandLineWidthChanged();
    void FreqChanged();
    void GainChanged();
    void WidthChanged();

public slots:
    void SetFrequency(UWORD Frequency);
    void SetWidth(UWORD Width);
    void SetGain(UWORD Gain);
    void SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax);

protected:
    // Evaluates H(jw) at every column into the response (dB) and the simplified curve.
    void CalculateResponse(const std::function<std::complex<double>(std::complex<double> s)>& transfer);
    // The drag's frequency part, shared by every band kind.
    void DragFrequency(int XPos);

    UWORD mFrequency;
    UWORD mWidth;
    GAIN mGain;
    bool mDirty;
    UWORD mFrequencyRangeMin;
    UWORD mFrequencyRangeMax;
    GAIN mGainRangeMin;
    GAIN mGainRangeMax;
    UWORD mWidthMin;
    UWORD mWidthMax;
    double mBandLineWidth;
    bool mBypassed;
    std::vector<double> mResponse;
    cPEQQmlBackEnd* mBackEnd;
    int mNumberOfPoints;
    std::vector<double> mOmega;
    std::vector<double> mOmegaSquared;
    bool mAddToCombined;
    QColor mBandLineColor;
    QColor mBandFillColor;
    std::vector<QPointF> mCurve;
    bool mBandSelected;
};
