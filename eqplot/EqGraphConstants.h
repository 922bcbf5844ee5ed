#pragma once

#include "DeviceGlobals.h"
#include "DeviceTables.h"

#include <cmath>

// Values the graph, its points and its engine holder share.

// Engine set-up of every output: bands 0-30, then the low-pass and the
// high-pass crossover node.
constexpr int kCurveNodeCount = kBandCount + 2;
constexpr int kLowPassNode = kBandCount;
constexpr int kHighPassNode = kBandCount + 1;
constexpr int kCurvePointCount = 1200;
constexpr int kCurveSampleRate = 96000;
constexpr int kLogAxisMode = 0;
constexpr int kPeakingFilter = 9;

// Pass kinds of the crossover nodes, as the engine and si_xover_changed use them.
constexpr int kLowPassKind = 0;
constexpr int kHighPassKind = 1;

// The frequency axis: 20 Hz up to 20000 Hz on the 16-output model, else 40000 Hz.
constexpr int kGraphMinFreq = 20;
constexpr int kGraphMaxFreqSixteen = 20000;
constexpr int kGraphMaxFreqOther = 40000;
constexpr int kSixteenOutputModel = 2;

// The gain axis and the band gain limits in dB.
constexpr double kGraphMinGain = -12.0;
constexpr double kGraphMaxGain = 12.0;

// A dragged gain is stored on the nearest step the band message carries, as
// a read-back of the device would store it, so that the band editor, the
// record and the device hold one value.
inline float band_gain_step(float gain)
{
    // + 0: a gain just below 0 dB is 0.0, not -0.0, in the editor's box.
    return std::round(gain * kBandGainStepsPerDb) / kBandGainStepsPerDb + 0.0f;
}

// The layer of the points, and the widest text a point shows.
inline const char* const kBqfLayer = "BQF_LAYER";
inline const char* const kPointSizeText = "31";

// A held point or Q handle asks for a send this often, and once at release.
constexpr int kDragSendIntervalMs = 500;

// Crossover points move only sideways, at these gains.
constexpr double kLowPassPointGain = -10.0;
constexpr double kHighPassPointGain = -7.0;

inline int graph_max_freq()
{
    return model_index == kSixteenOutputModel ? kGraphMaxFreqSixteen : kGraphMaxFreqOther;
}

// A frequency the engine can design and the log axis can place: inside the
// graph's range. Catches NaN too (every comparison with it is false).
inline float graph_freq(float freq)
{
    const float high = static_cast<float>(graph_max_freq());
    if (!(freq >= kGraphMinFreq))
        return kGraphMinFreq;
    return freq > high ? high : freq;
}
