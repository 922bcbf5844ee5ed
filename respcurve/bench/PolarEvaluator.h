#pragma once

#include "BiquadSection.h"

// The reference evaluation of a section with complex values held in polar
// form (magnitude, angle), the unit-circle point found anew at every point.
// Kept only as the baseline the engine is measured against.
class PolarEvaluator {
public:
    // db[i] = 20 log10 |H(e^(-j 2 pi f_i / fs))|
    static void evaluate(const respcurve::BiquadSection& section, const float* freqs_hz, int count,
                         int sample_rate, float* db);

private:
    struct Polar {
        double magnitude;
        double angle;
    };

    static Polar mul(Polar x, Polar y);
    static Polar div(Polar x, Polar y);
    static Polar add(Polar x, Polar y);
    static double wrap(double angle);
};
