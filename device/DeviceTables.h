#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

// Fixed per-model and per-position tables of the amplifier.

constexpr int kBandCount = 31;
constexpr int kLastBand = kBandCount - 1;
constexpr int kMaxOutputs = 16;
constexpr int kSpeakerPositionCount = 27;   // codes 0-26
constexpr int kMixDefaultBytes = 16;
constexpr int kNoPartner = -1;

constexpr int kFilterLinkwitzRiley = 0;
constexpr int kFilterButterworth = 1;
constexpr int kFilterBessel = 2;

constexpr float kDefaultBandQ = 2.201f;
// A band message carries a band's gain in tenths of a dB.
constexpr float kBandGainStepsPerDb = 10.0f;
constexpr float kConstructedDelayMs = 20.0f;
constexpr float kResetDelayMs = 0.0f;

constexpr int kClearedHpFreq = 20;
constexpr int kClearedLpFreq = 20000;
constexpr uint8_t kClearedXoverCode = 2;

constexpr int kInitialInputSource = 4;
constexpr int kInitialMixSource = 254;

struct XoverDefaults {
    int32_t hp_freq;
    int32_t lp_freq;
    int32_t type;
    int32_t slope;
};

extern const std::array<int32_t, kBandCount> iso_band_freqs;
extern const std::array<int16_t, kMaxOutputs> output_default_position;
extern const std::array<XoverDefaults, kSpeakerPositionCount> position_xover_defaults;
extern const std::array<std::array<uint8_t, kMixDefaultBytes>, kSpeakerPositionCount> position_mix_defaults;

// Per-model values by model_index; any other index takes model 0's.
int output_count();
int mixer_input_count();
QString model_id_string();

bool valid_speaker_position(int code);

// Left/right partner position, or kNoPartner.
int partner_speaker_type(int code);

// Curve colour of output o; white outside 0-15.
QColor channel_color(int o);

// Out-of-range position codes fall back to position 0's rows.
const XoverDefaults& xover_defaults_for(int code);
const std::array<uint8_t, kMixDefaultBytes>& mix_defaults_for(int code);
