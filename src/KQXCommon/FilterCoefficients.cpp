#include "KQXCommon/FilterCoefficients.h"

#include <cmath>

namespace
{
// The engine's own constants: its filters were tuned with these, not with full-precision pi.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

const double kProportionalQTable[25] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                                        1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                                        4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};

void ProportionalQPeaking(double gain, double f, double q, double scale, double period, double constant,
                          double& b0, double& b1, double& b2, double& a1, double& a2)
{
    const double A = std::pow(10.0, gain / 20.0);
    const double w = std::tan(kPi * f * period);
    const double W = kTwoPi * f;
    const double K = W / w;
    const double B = W / ((kPi * f * q * period / w) * constant);
    const double a = (A - 1.0) / (A + 1.0);
    const double Dn = K * B * (1.0 - a);
    const double Nm = K * B * (1.0 + a);
    const double W2K2 = W * W + K * K;
    const double m = 1.0 / ((W2K2 + Dn) * scale);
    b0 = m * (W2K2 + Nm);
    b1 = 2.0 * m * (W * W - K * K);
    b2 = m * (W2K2 - Nm);
    a1 = -b1;
    a2 = -m * (W2K2 - Dn);
}

void ShelfHalves(double gain, double& hL, double& hH)
{
    const double c = std::sqrt(std::pow(10.0, gain / 20.0));
    const double g = (c - 1.0) / (c + 1.0);
    hL = (1.0 - g) * kPi;
    hH = (1.0 + g) * kPi;
}
} // namespace

void CalculateProportionalQPeakingCoeffs(const double& gain, const double& frequency, const double& q,
                                         const double& scale, const double& period, double& b0, double& b1,
                                         double& b2, double& a1, double& a2)
{
    ProportionalQPeaking(gain, frequency, q, scale, period, 0.3023944391, b0, b1, b2, a1, a2);
}

void CalculateProportionalQPeakingCoeffsFromTable(const double& gain, const double& frequency, int qIndex,
                                                  const double& scale, const double& period, double& b0,
                                                  double& b1, double& b2, double& a1, double& a2)
{
    const int index = qIndex < 0 ? 0 : (qIndex > 24 ? 24 : qIndex);
    ProportionalQPeaking(gain, frequency, kProportionalQTable[index], scale, period, 0.30201242, b0, b1, b2, a1,
                         a2);
}

void CalculatePeakingCoeffs(const double& gain, const double& frequency, const double& q, const double& scale,
                            const double& period, double& b0, double& b1, double& b2, double& a1, double& a2)
{
    const double A = std::pow(10.0, gain / 20.0);
    const double w = std::tan(kPi * frequency * period);
    const double W = kTwoPi * frequency;
    const double K = W / w;
    const double C = W * w / (kPi * frequency * q * period);
    // Boost widens the numerator, cut the denominator, so boost and cut mirror each other.
    const double Cn = A >= 1.0 ? C * A : C;
    const double Cd = A >= 1.0 ? C : C / A;
    const double W2K2 = W * W + K * K;
    const double m = 1.0 / ((W2K2 + Cd * K) * scale);
    b0 = m * (W2K2 + Cn * K);
    b1 = 2.0 * m * (W * W - K * K);
    b2 = m * (W2K2 - Cn * K);
    a1 = -b1;
    a2 = -m * (W2K2 - Cd * K);
}

void CalculateFirstOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& scale,
                                       const double& period, double& b0, double& b1, double& b2, double& a1,
                                       double& a2)
{
    const double A = std::pow(10.0, gain / 20.0);
    const double W = kTwoPi * frequency;
    const double K = W / std::tan(kPi * frequency * period);
    const double P = kTwoPi * W / (A + 1.0);
    const double Z = kTwoPi * W * A / (A + 1.0);
    const double h = 1.0 / ((K + P) * scale);
    b0 = h * (K + Z);
    b1 = h * (Z - K);
    b2 = 0.0;
    a1 = h * (K - P);
    a2 = 0.0;
}

void CalculateFirstOrderHighShelfCoeffs(const double& gain, const double& frequency, const double& scale,
                                        const double& period, double& b0, double& b1, double& b2, double& a1,
                                        double& a2)
{
    const double A = std::pow(10.0, gain / 20.0);
    const double W = kTwoPi * frequency;
    const double K = W / std::tan(kPi * frequency * period);
    const double F = 0.159 * W;
    const double P = K / (A + 1.0);
    const double Z = K * A / (A + 1.0);
    const double l = 1.0 / ((F + P) * scale);
    b0 = l * (F + Z);
    b1 = l * (F - Z);
    b2 = 0.0;
    a1 = l * (P - F);
    a2 = 0.0;
}

void CalculateSecondOrderHighPassCoeffs(const double& q, const double& frequency, const double& scale,
                                        const double& period, const double& sampleRate, double& b0, double& b1,
                                        double& b2, double& a1, double& a2)
{
    const double V = 2.0 * sampleRate * std::tan(kPi * frequency * period);
    const double U = 2.0 * sampleRate;
    const double g = 1.0 / ((U * U + V * V + U * V / q) * scale);
    b0 = U * U * g;
    b1 = -2.0 * U * U * g;
    b2 = b0;
    a1 = 2.0 * (U * U - V * V) * g;
    a2 = -(U * U + V * V - U * V / q) * g;
}

void CalculateBandPassCoeffs(const double& q, const double& frequency, const double& period, double& b0,
                             double& b1, double& b2, double& a1, double& a2)
{
    const double c = std::sqrt(1.0 / (q * q) + 4.0);
    const double fu = frequency * (c + 1.0 / q) / 2.0;
    const double fl = frequency * (c - 1.0 / q) / 2.0;
    const double u = std::tan(kPi * period * fu);
    const double v = std::tan(kPi * period * fl);
    const double D = u - v;
    const double P = u * v;
    const double L = P + D + 1.0;
    b0 = D / L;
    b1 = 0.0;
    b2 = -D / L;
    a1 = (2.0 - 2.0 * P) / L;
    a2 = -(P + 1.0 - D) / L;
}

void CalculateSecondOrderLowPassCoeffs(const double& q, const double& frequency, const double& scale,
                                       const double& period, const double& sampleRate, double& b0, double& b1,
                                       double& b2, double& a1, double& a2)
{
    const double V = 2.0 * sampleRate * std::tan(kPi * frequency * period);
    const double U = 2.0 * sampleRate;
    const double g = 1.0 / ((U * U + V * V + U * V / q) * scale);
    b0 = V * V * g;
    b1 = 2.0 * V * V * g;
    b2 = b0;
    a1 = 2.0 * (U * U - V * V) * g;
    a2 = -(U * U + V * V - U * V / q) * g;
}

void CalculateFirstOrderLowPassCoeffs(const double& frequency, const double& scale, const double& period,
                                      const double& sampleRate, double& b0, double& b1, double& b2, double& a1,
                                      double& a2)
{
    const double V = 2.0 * sampleRate * std::tan(kPi * frequency * period);
    const double U = 2.0 * sampleRate;
    const double d = 1.0 / ((V + U) * scale);
    b0 = V * d;
    b1 = V * d;
    b2 = 0.0;
    a1 = (U - V) * d;
    a2 = 0.0;
}

void CalculateFirstOrderHighPassCoeffs(const double& frequency, const double& scale, const double& period,
                                       const double& sampleRate, double& b0, double& b1, double& b2, double& a1,
                                       double& a2)
{
    const double V = 2.0 * sampleRate * std::tan(kPi * frequency * period);
    const double U = 2.0 * sampleRate;
    const double d = 1.0 / ((V + U) * scale);
    b0 = U * d;
    b1 = -U * d;
    b2 = 0.0;
    a1 = (U - V) * d;
    a2 = 0.0;
}

void CalculateSecondOrderAllPassCoeffs(const double& q, const double& frequency, const double& scale,
                                       const double& period, double& b0, double& b1, double& b2, double& a1,
                                       double& a2)
{
    const double p = kPi * frequency * period;
    const double c = p * p / (std::tan(p) * q);
    const double cp = (1.0 - c) / (1.0 + c);
    const double k = std::cos(kTwoPi * frequency * period);
    b0 = cp / scale;
    b1 = -k * (1.0 + cp) / scale;
    b2 = 1.0 / scale;
    a1 = k * (1.0 + cp) / scale;
    a2 = -cp / scale;
}

void CalculateInvertedFirstOrderAllPassCoeffs(const double& frequency, const double& scale, const double& period,
                                              double& b0, double& b1, double& b2, double& a1, double& a2)
{
    const double t = std::tan(kTwoPi * frequency * period * 0.556);
    const double d = -(t - 1.0) / ((t + 1.0) * scale);
    b0 = d;
    b1 = -1.0 / scale;
    b2 = 0.0;
    a1 = d;
    a2 = 0.0;
}

void CalculateFirstOrderAllPassCoeffs(const double& frequency, const double& scale, const double& period,
                                      double& b0, double& b1, double& b2, double& a1, double& a2)
{
    const double t = std::tan(kTwoPi * frequency * period * 0.477);
    const double u = (t - 1.0) / (t + 1.0);
    b0 = u / scale;
    b1 = 1.0 / scale;
    b2 = 0.0;
    a1 = -u / scale;
    a2 = 0.0;
}

void CalculateSecondOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& r,
                                        const double& scale, const double& period, double& b0, double& b1,
                                        double& b2, double& a1, double& a2)
{
    double hL = 0.0;
    double hH = 0.0;
    ShelfHalves(gain, hL, hH);
    const double W = kTwoPi * frequency;
    const double K = W / std::tan(kPi * frequency * period);
    const double L = W * W * hL * hL;
    const double M = K * K * r;
    const double H = W * K * hL;
    const double o = 1.0 / ((L + M + 2.0 * H) * scale);
    const double E = W * W * hH * hH;
    const double F = 2.0 * W * K * hH;
    b0 = o * (E + M + F);
    b1 = 2.0 * o * (E - M);
    b2 = o * (E + M - F);
    a1 = 2.0 * o * (M - L);
    a2 = -o * (L + M - 2.0 * H);
}

void CalculateSecondOrderHighShelfCoeffs(const double& gain, const double& frequency, const double& r,
                                         const double& scale, const double& period, double& b0, double& b1,
                                         double& b2, double& a1, double& a2)
{
    double hL = 0.0;
    double hH = 0.0;
    ShelfHalves(gain, hL, hH);
    const double W = kTwoPi * frequency;
    const double K = W / std::tan(kPi * frequency * period);
    const double M = W * W * r;
    const double L = K * K * hL * hL;
    const double H = 2.0 * W * K * hL;
    const double o = 1.0 / ((H + M + L) * scale);
    const double E = K * K * hH * hH;
    const double F = 2.0 * W * K * hH;
    b0 = o * (F + E + M);
    b1 = 2.0 * o * (M - E);
    b2 = o * (M + E - F);
    a1 = 2.0 * o * (L - M);
    a2 = -o * (M + L - H);
}
