#include "QtGUIComponents/qml/PEQQmlBandBase.h"

#include "AES-Standards/Convert.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"

#include <algorithm>
#include <cmath>

const double kPEQWidthTable[25] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                                   1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                                   4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};

std::vector<QPointF> SimplifyCurve(const std::vector<QPointF>& points)
{
    std::vector<QPointF> current = points;
    for (;;)
    {
        const size_t n = current.size();
        std::vector<QPointF> kept;
        kept.reserve(n);
        size_t i = 0;
        for (; i + 2 < n; i += 2)
        {
            const QPointF& a = current[i];
            const QPointF& b = current[i + 1];
            const QPointF& c = current[i + 2];
            kept.push_back(a);
            const QPointF chord = c - a;
            const QPointF offset = a - b;
            const double chordLength2 = QPointF::dotProduct(chord, chord);
            const double along = chordLength2 > 0.0 ? QPointF::dotProduct(offset, chord) / chordLength2 : 0.0;
            const QPointF distance = offset - along * chord;
            if (QPointF::dotProduct(distance, distance) >= 0.01)
                kept.push_back(b);
        }
        for (; i < n; ++i)
            kept.push_back(current[i]);
        if (kept.size() >= n)
            return kept;
        current.swap(kept);
    }
}

cPEQQmlBandBase::cPEQQmlBandBase(QObject* parent)
    : QObject(parent),
      mFrequency(10699),
      mWidth(0),
      mGain(0),
      mDirty(false),
      mFrequencyRangeMin(10699),
      mFrequencyRangeMax(56622),
      mGainRangeMin(-3840),
      mGainRangeMax(3840),
      mWidthMin(0),
      mWidthMax(6272),
      mBandLineWidth(-1.0),
      mBypassed(false),
      mBackEnd(nullptr),
      mNumberOfPoints(0),
      mAddToCombined(true),
      mBandLineColor(0, 255, 0, 255),
      mBandFillColor(0, 255, 0, 127),
      mBandSelected(false)
{
}

QPointF cPEQQmlBandBase::graphDragPoint() const
{
    if (mBackEnd == nullptr)
        return QPointF(0, 0);
    const double x = std::round(mBackEnd->FrequencyToX(mFrequency));
    const float y = mBackEnd->GainToY(mGain / 256.0);
    return QPointF(x, y);
}

double cPEQQmlBandBase::frequencyRangeMin() const
{
    return UWORDToFrequency(mFrequencyRangeMin);
}

double cPEQQmlBandBase::frequencyRangeMax() const
{
    return UWORDToFrequency(mFrequencyRangeMax);
}

void cPEQQmlBandBase::setFrequencyRangeMin(double hertz)
{
    const UWORD index = static_cast<UWORD>(FrequencyToUWORD(hertz));
    if (index == mFrequencyRangeMin)
        return;
    mFrequencyRangeMin = index;
    emit frequencyRangeMinChanged();
}

void cPEQQmlBandBase::setFrequencyRangeMax(double hertz)
{
    const UWORD index = static_cast<UWORD>(FrequencyToUWORD(hertz));
    if (index == mFrequencyRangeMax)
        return;
    mFrequencyRangeMax = index;
    emit frequencyRangeMaxChanged();
}

void cPEQQmlBandBase::setGainRangeMin(double dB)
{
    const GAIN gain = static_cast<GAIN>(dB * 256.0);
    if (gain == mGainRangeMin)
        return;
    mGainRangeMin = gain;
    emit gainRangeMinChanged();
}

void cPEQQmlBandBase::setGainRangeMax(double dB)
{
    const GAIN gain = static_cast<GAIN>(dB * 256.0);
    if (gain == mGainRangeMax)
        return;
    mGainRangeMax = gain;
    emit gainRangeMaxChanged();
}

void cPEQQmlBandBase::setBandLineWidth(double width)
{
    if (width == mBandLineWidth)
        return;
    mBandLineWidth = width;
    emit bandLineWidthChanged();
}

void cPEQQmlBandBase::setBandSelected(bool selected)
{
    if (selected == mBandSelected)
        return;
    mBandSelected = selected;
    emit bandSelectedChanged();
}

void cPEQQmlBandBase::DragFrequency(int XPos)
{
    const UWORD index = mBackEnd->XToFrequency(static_cast<UWORD>(std::max(XPos, 0)));
    mFrequency = std::min(std::max(index, mFrequencyRangeMin), mFrequencyRangeMax);
}

void cPEQQmlBandBase::setDragPos(int XPos, int)
{
    if (mBackEnd == nullptr)
        return;
    DragFrequency(XPos);
    emit FreqChanged();
    mDirty = true;
}

void cPEQQmlBandBase::setPinchDelta(double)
{
}

void cPEQQmlBandBase::SetBypassed(bool bypassed)
{
    if (bypassed == mBypassed)
        return;
    mBypassed = bypassed;
    mDirty = true;
    emit bypassedChanged();
}

void cPEQQmlBandBase::SetNumberOfPoints(int n)
{
    if (mBackEnd == nullptr || n < 0)
        return;
    mNumberOfPoints = n;
    mOmega.resize(n + 1);
    mOmegaSquared.resize(n + 1);
    for (int i = 0; i <= n; ++i)
    {
        mOmega[i] = 2.0 * M_PI * UWORDToFrequency(mBackEnd->XToFrequency(static_cast<UWORD>(i)));
        mOmegaSquared[i] = mOmega[i] * mOmega[i];
    }
    mResponse.reserve(n + 1);
}

void cPEQQmlBandBase::SetFrequency(UWORD Frequency)
{
    if (Frequency == mFrequency)
        return;
    mFrequency = Frequency;
    mDirty = true;
}

void cPEQQmlBandBase::SetWidth(UWORD Width)
{
    if (Width == mWidth)
        return;
    mWidth = Width;
    mDirty = true;
}

void cPEQQmlBandBase::SetGain(UWORD Gain)
{
    const GAIN gain = static_cast<GAIN>(Gain);
    if (gain == mGain)
        return;
    mGain = gain;
    mDirty = true;
}

void cPEQQmlBandBase::SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax)
{
    mFrequencyRangeMin = FrequencyRangeMin;
    mFrequencyRangeMax = FrequencyRangeMax;
    mDirty = true;
}

void cPEQQmlBandBase::CalculateResponse(
    const std::function<std::complex<double>(std::complex<double> s)>& transfer)
{
    if (mBackEnd == nullptr)
        return;
    mResponse.clear();
    std::vector<QPointF> curve;
    curve.reserve(mOmega.size());
    for (int i = 0; i <= mNumberOfPoints && i < static_cast<int>(mOmega.size()); ++i)
    {
        const double magnitude = std::abs(transfer(std::complex<double>(0.0, mOmega[i])));
        const double dB = magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude);
        mResponse.push_back(dB);
        curve.emplace_back(i, mBackEnd->GainToY(dB));
    }
    mCurve = SimplifyCurve(curve);
}
