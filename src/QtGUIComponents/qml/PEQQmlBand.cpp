#include "QtGUIComponents/qml/PEQQmlBand.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kButterworthQ = 0.707106781187;
}

cPEQQmlBand::cPEQQmlBand(QObject* parent) : cPEQQmlBandBase(parent), mType(0)
{
}

void cPEQQmlBand::setDragPos(int XPos, int YPos)
{
    if (mBackEnd == nullptr)
        return;
    DragFrequency(XPos);
    // Pass filters have no gain to drag; their gain is only kept inside the range.
    if (mType == BELL || mType == LFSHELF || mType == HFSHELF)
        mGain = static_cast<GAIN>(mBackEnd->YToGain(static_cast<UWORD>(std::max(YPos, 0))));
    mGain = std::min(std::max(mGain, mGainRangeMin), mGainRangeMax);
    emit FreqChanged();
    emit GainChanged();
    mDirty = true;
}

void cPEQQmlBand::setPinchDelta(double PinchDelta)
{
    const double width = mWidth + (static_cast<double>(mWidthMin) - mWidthMax) / 50.0 * PinchDelta;
    const double clamped = std::min(std::max(width, static_cast<double>(mWidthMin)), static_cast<double>(mWidthMax));
    mWidth = static_cast<UWORD>(clamped);
    emit WidthChanged();
    mDirty = true;
}

void cPEQQmlBand::SetType(UBYTE Type)
{
    mDirty = true;
    mType = Type;
}

void cPEQQmlBand::UpdateSPlaneCalculation()
{
    if (mBackEnd == nullptr)
        return;
    using tComplex = std::complex<double>;
    const double w = 2.0 * M_PI * UWORDToFrequency(mFrequency);
    const double A = std::pow(10.0, mGain / 256.0 / 20.0);
    int k = mWidth >> 8;
    if (k > 24)
    {
        LogWarning(JX_HERE, "Width index out of range %d", k);
        k = 24;
    }
    switch (mType)
    {
    case LFSHELF:
        CalculateResponse([&](tComplex s) {
            return (s + 2.0 * M_PI * w * A / (A + 1.0)) / (s + 2.0 * M_PI * w / (A + 1.0));
        });
        break;
    case HFSHELF:
        CalculateResponse([&](tComplex s) {
            return (w + s * 2.0 * M_PI * A / (A + 1.0)) / (w + s * 2.0 * M_PI / (A + 1.0));
        });
        break;
    case LPASS:
        CalculateResponse([&](tComplex s) { return w * w / (s * s + (w / kButterworthQ) * s + w * w); });
        break;
    case HPASS:
        CalculateResponse([&](tComplex s) { return s * s / (s * s + (w / kButterworthQ) * s + w * w); });
        break;
    default:
    {
        const double K = M_PI / kPEQWidthTable[k];
        const double G = K * (A - 1.0) / (A + 1.0);
        CalculateResponse([&](tComplex s) {
            return (s * s + (K + G) * w * s + w * w) / (s * s + (K - G) * w * s + w * w);
        });
        break;
    }
    }
}
