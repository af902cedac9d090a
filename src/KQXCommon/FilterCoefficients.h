#pragma once

// Biquad coefficients of the engine's EQ bands, filters and all-passes, in the
// feedback-added form y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2].
// G gain in dB, f frequency in Hz, Q quality, S scale (every coefficient is divided by it),
// T sample period in seconds, fs sample rate in Hz. First-order sections give b2 = a2 = 0.

void CalculateProportionalQPeakingCoeffs(const double& gain, const double& frequency, const double& q,
                                         const double& scale, const double& period, double& b0, double& b1,
                                         double& b2, double& a1, double& a2);
void CalculateProportionalQPeakingCoeffsFromTable(const double& gain, const double& frequency, int qIndex,
                                                  const double& scale, const double& period, double& b0,
                                                  double& b1, double& b2, double& a1, double& a2);
void CalculatePeakingCoeffs(const double& gain, const double& frequency, const double& q, const double& scale,
                            const double& period, double& b0, double& b1, double& b2, double& a1, double& a2);
void CalculateFirstOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& scale,
                                       const double& period, double& b0, double& b1, double& b2, double& a1,
                                       double& a2);
void CalculateFirstOrderHighShelfCoeffs(const double& gain, const double& frequency, const double& scale,
                                        const double& period, double& b0, double& b1, double& b2, double& a1,
                                        double& a2);
void CalculateSecondOrderHighPassCoeffs(const double& q, const double& frequency, const double& scale,
                                        const double& period, const double& sampleRate, double& b0, double& b1,
                                        double& b2, double& a1, double& a2);
void CalculateBandPassCoeffs(const double& q, const double& frequency, const double& period, double& b0,
                             double& b1, double& b2, double& a1, double& a2);
void CalculateSecondOrderLowPassCoeffs(const double& q, const double& frequency, const double& scale,
                                       const double& period, const double& sampleRate, double& b0, double& b1,
                                       double& b2, double& a1, double& a2);
void CalculateFirstOrderLowPassCoeffs(const double& frequency, const double& scale, const double& period,
                                      const double& sampleRate, double& b0, double& b1, double& b2, double& a1,
                                      double& a2);
void CalculateFirstOrderHighPassCoeffs(const double& frequency, const double& scale, const double& period,
                                       const double& sampleRate, double& b0, double& b1, double& b2, double& a1,
                                       double& a2);
void CalculateSecondOrderAllPassCoeffs(const double& q, const double& frequency, const double& scale,
                                       const double& period, double& b0, double& b1, double& b2, double& a1,
                                       double& a2);
void CalculateInvertedFirstOrderAllPassCoeffs(const double& frequency, const double& scale, const double& period,
                                              double& b0, double& b1, double& b2, double& a1, double& a2);
void CalculateFirstOrderAllPassCoeffs(const double& frequency, const double& scale, const double& period,
                                      double& b0, double& b1, double& b2, double& a1, double& a2);
void CalculateSecondOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& r,
                                        const double& scale, const double& period, double& b0, double& b1,
                                        double& b2, double& a1, double& a2);
void CalculateSecondOrderHighShelfCoeffs(const double& gain, const double& frequency, const double& r,
                                         const double& scale, const double& period, double& b0, double& b1,
                                         double& b2, double& a1, double& a2);
