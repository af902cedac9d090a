#include "QtGUIComponents/qml/HPFQmlBand.h"

#include "AES-Standards/Convert.h"

#include <cmath>

cHPFQmlBand::cHPFQmlBand(QObject* parent) : cPEQQmlBandBase(parent), mType(0)
{
}

void cHPFQmlBand::SetType(UBYTE Type)
{
    mDirty = true;
    mType = Type;
}

void cHPFQmlBand::UpdateSPlaneCalculation()
{
    if (mBackEnd == nullptr)
        return;
    using tComplex = std::complex<double>;
    const double w = 2.0 * M_PI * UWORDToFrequency(mFrequency);
    switch (mType)
    {
    case 1: // third-order Butterworth
        CalculateResponse([&](tComplex s) { return s / (s + w) * (s * s / (s * s + w * s + w * w)); });
        break;
    case 2: // fourth-order Butterworth
        CalculateResponse([&](tComplex s) {
            return s * s / (s * s + (w / 1.306562964876) * s + w * w) *
                   (s * s / (s * s + (w / 0.541196100146) * s + w * w));
        });
        break;
    case 3: // third-order Bessel
    {
        const double g = w / 1.44761713315;
        CalculateResponse([&](tComplex s) {
            return s * s / (s * s + (g / 0.691046625825) * s + g * g) * (s / (s + w / 1.32267579991));
        });
        break;
    }
    default: // second-order Butterworth
        CalculateResponse([&](tComplex s) { return s * s / (s * s + (w / 0.707106781187) * s + w * w); });
        break;
    }
}
