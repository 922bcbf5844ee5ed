/*
 * Holds the amplifier's fixed tables and lookups that keep indices in range: ISO band centre
 * frequencies, the default position of each output, crossover and mixer defaults and the
 * left/right partner of each speaker position, curve colours, and the counts of each model. The
 * per-model values come from model_index on each call, and any index outside the model table gives
 * the first model's values. An invalid position code falls back to position 0's rows, and an
 * output outside 0-15 gets white.
 */
#include "DeviceTables.h"

#include "DeviceGlobals.h"

// One ISO third-octave centre frequency per band, 20 Hz to 20 kHz, used as each band's reset
// frequency.
const std::array<int32_t, kBandCount> iso_band_freqs = {
    20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Outputs 9-15 start at position 0, the position with open crossover and no mixer routing.
const std::array<int16_t, kMaxOutputs> output_default_position = {
    22, 23, 6, 12, 14, 17, 13, 16, 21, 0, 0, 0, 0, 0, 0, 0};

namespace {

// Every default crossover uses the Bessel type with slope code 2; only the two frequencies differ.
constexpr XoverDefaults xo(int32_t hp, int32_t lp) { return {hp, lp, kFilterBessel, 2}; }

constexpr XoverDefaults kOpen = xo(20, 20000);
constexpr XoverDefaults kTweeter = xo(3400, 20000);
constexpr XoverDefaults kMidrange = xo(600, 1900);
constexpr XoverDefaults kWoofer = xo(70, 320);
constexpr XoverDefaults kMidHigh = xo(600, 20000);
constexpr XoverDefaults kMidLow = xo(70, 1900);
constexpr XoverDefaults kFullRange = xo(70, 20000);
constexpr XoverDefaults kRearFull = xo(80, 20000);
constexpr XoverDefaults kSub = xo(27, 55);

using MixRow = std::array<uint8_t, kMixDefaultBytes>;
// bytes 0-9 high inputs 1-10, 10/11 low L/R, 12/13 player/BT L/R, 14/15 coax L/R
constexpr MixRow kMixNone = {};
// Routes high input 1 plus the left side of low, player/BT and coax at 100, following the byte
// layout above.
constexpr MixRow kMixIn1Left = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100, 0};
constexpr MixRow kMixIn2Right = {0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100};
constexpr MixRow kMixIn3Left = {0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100, 0};
constexpr MixRow kMixIn4Right = {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100};
// The centre takes 50 from each side of inputs 1-2 and of every stereo source.
constexpr MixRow kMixCentre = {50, 50, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 50, 50, 50, 50};
// The subwoofer row takes inputs 1 and 2 and player/BT, but not low or coax.
constexpr MixRow kMixSub = {100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0};

// Partners pair up both ways: 1-6 with 7-12, 13-15 with 16-18, 22 with 23, 25 with 26; positions
// 0, 19-21 and 24 have none.
const std::array<int, kSpeakerPositionCount> kPartner = {
    kNoPartner, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 16, 17, 18, 13, 14, 15,
    kNoPartner, kNoPartner, kNoPartner, 23, 22, kNoPartner, 26, 25};

const std::array<QRgb, kMaxOutputs> kChannelColors = {
    qRgb(230, 25, 75), qRgb(60, 179, 75), qRgb(254, 225, 25), qRgb(244, 130, 48),
    qRgb(145, 30, 180), qRgb(69, 211, 245), qRgb(239, 50, 230), qRgb(191, 239, 68),
    qRgb(252, 189, 213), qRgb(69, 153, 145), qRgb(155, 98, 38), qRgb(255, 250, 199),
    qRgb(128, 0, 0), qRgb(170, 255, 192), qRgb(127, 128, 0), qRgb(1, 0, 117)};

struct ModelValues {
    int outputs;
    int mixer_inputs;
    const char* id;
};
// Three models: 10 outputs with 6 mixer inputs, 12 with 10, and 16 with 10.
constexpr std::array<ModelValues, 3> kModels = {{{10, 6, "PL410"}, {12, 10, "PL412"}, {16, 10, "PL416"}}};

const ModelValues& current_model()
{
    // Read once, so each call uses one consistent model index.
    const int m = model_index;
    return (m >= 0 && m < static_cast<int>(kModels.size())) ? kModels[m] : kModels[0];
}

} // namespace

const std::array<XoverDefaults, kSpeakerPositionCount> position_xover_defaults = {
    kOpen,                                                       // 0
    kTweeter, kMidrange, kWoofer, kMidHigh, kMidLow, kFullRange, // 1-6 front left
    kTweeter, kMidrange, kWoofer, kMidHigh, kMidLow, kFullRange, // 7-12 front right
    kTweeter, kWoofer, kRearFull,                                // 13-15 rear left
    kTweeter, kWoofer, kRearFull,                                // 16-18 rear right
    kTweeter, kWoofer, kFullRange,                               // 19-21 centre
    kSub, kSub, kSub,                                            // 22-24 subwoofers
    kMidrange, kMidrange};                                       // 25, 26 rear midrange

// Subwoofer positions 22 and 23 reuse the input 1 left and input 2 right rows, and only 24 takes
// the subwoofer mix.
const std::array<MixRow, kSpeakerPositionCount> position_mix_defaults = {
    kMixNone,
    kMixIn1Left, kMixIn1Left, kMixIn1Left, kMixIn1Left, kMixIn1Left, kMixIn1Left,
    kMixIn2Right, kMixIn2Right, kMixIn2Right, kMixIn2Right, kMixIn2Right, kMixIn2Right,
    kMixIn3Left, kMixIn3Left, kMixIn3Left,
    kMixIn4Right, kMixIn4Right, kMixIn4Right,
    kMixCentre, kMixCentre, kMixCentre,
    kMixIn1Left, kMixIn2Right, kMixSub,
    kMixIn3Left, kMixIn4Right};

int output_count() { return current_model().outputs; }
int mixer_input_count() { return current_model().mixer_inputs; }
QString model_id_string() { return QString::fromLatin1(current_model().id); }

bool valid_speaker_position(int code)
{
    return code >= 0 && code < kSpeakerPositionCount;
}

int partner_speaker_type(int code)
{
    return valid_speaker_position(code) ? kPartner[code] : kNoPartner;
}

QColor channel_color(int o)
{
    // Covers all 16 colour slots, even on models with fewer outputs.
    if (o < 0 || o >= kMaxOutputs)
        return QColor(Qt::white);
    return QColor(kChannelColors[o]);
}

const XoverDefaults& xover_defaults_for(int code)
{
    // Position 0, the open crossover, is the fallback for any invalid code.
    return position_xover_defaults[valid_speaker_position(code) ? code : 0];
}

const std::array<uint8_t, kMixDefaultBytes>& mix_defaults_for(int code)
{
    return position_mix_defaults[valid_speaker_position(code) ? code : 0];
}
