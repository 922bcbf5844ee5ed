/*
 * Keeps one output's parameters in memory: gain, delay, mute, phase, position code, crossover
 * fields and EQ bands. Each method holds a DeviceLock for its whole body. The position code
 * decides the crossover defaults, so constructing, resetting or changing the code reapplies them.
 * bypass_eq saves band frequencies and gains and zeroes the gains; restore_eq puts them back only
 * when a full set is saved.
 */
#include "ChannelData.h"

#include "DeviceLock.h"
#include "DeviceTables.h"

ChannelData::ChannelData(int32_t o) : index(o)
{
    DeviceLock hold;
    // An index outside 0..kMaxOutputs-1 gets position code 0 instead of reading the defaults
    // table.
    speaker_type = (o >= 0 && o < kMaxOutputs) ? output_default_position[o] : 0;
    apply_xover_defaults(speaker_type);
    delay_ms = kConstructedDelayMs;
    for (int i = 0; i < kBandCount; ++i)
        bands.append(new EqBand(i));
}

ChannelData::~ChannelData() { qDeleteAll(bands); }

void ChannelData::apply_xover_defaults(int code)
{
    const XoverDefaults& d = xover_defaults_for(code);
    hp_freq = d.hp_freq;
    lp_freq = d.lp_freq;
    hp_type = lp_type = static_cast<uint8_t>(d.type);
    hp_slope = lp_slope = static_cast<uint8_t>(d.slope);
}

void ChannelData::reset()
{
    DeviceLock hold;
    mute = 0;
    phase = 0;
    delay_ms = kResetDelayMs;
    gain_db = 0.0f;
    speaker_type = (index >= 0 && index < kMaxOutputs) ? output_default_position[index] : 0;
    apply_xover_defaults(speaker_type);
}

void ChannelData::clear()
{
    DeviceLock hold;
    speaker_type = 0;
    hp_freq = kClearedHpFreq;
    lp_freq = kClearedLpFreq;
    hp_slope = hp_type = lp_slope = lp_type = kClearedXoverCode;
}

void ChannelData::set_speaker_type(int16_t code)
{
    DeviceLock hold;
    // Setting the same code returns early, so crossover values already edited are not replaced by
    // defaults.
    if (code == speaker_type)
        return;
    speaker_type = code;
    apply_xover_defaults(code);
}

void ChannelData::bypass_eq()
{
    DeviceLock hold;
    if (!eq_bypassed) {
        saved_bands.clear();
        for (const EqBand* b : bands)
            saved_bands.append(SavedBand{static_cast<float>(b->freq), b->gain_db});
        eq_bypassed = true;
    }
    for (EqBand* b : bands)
        b->gain_db = 0.0f;
}

void ChannelData::restore_eq()
{
    DeviceLock hold;
    // With fewer than kBandCount saved entries, as after clear_saved_eq, nothing is restored and
    // eq_bypassed keeps its value.
    if (saved_bands.size() < kBandCount)
        return;
    for (int i = 0; i < kBandCount; ++i) {
        bands[i]->gain_db = saved_bands[i].gain_db;
        bands[i]->freq = static_cast<int32_t>(saved_bands[i].freq);
    }
    eq_bypassed = false;
}

void ChannelData::reset_eq()
{
    DeviceLock hold;
    for (EqBand* b : bands)
        b->reset();
}

void ChannelData::clear_saved_eq()
{
    DeviceLock hold;
    saved_bands.clear();
    eq_bypassed = false;
}

void ChannelData::copy_from(const ChannelData& source)
{
    DeviceLock hold;
    // Copying from itself does nothing. Mute, phase, delay, position and EQ mode are not copied,
    // and each band is set with enable 1.
    if (&source == this)
        return;
    gain_db = source.gain_db;
    hp_freq = source.hp_freq;
    hp_type = source.hp_type;
    hp_slope = source.hp_slope;
    lp_freq = source.lp_freq;
    lp_type = source.lp_type;
    lp_slope = source.lp_slope;
    for (int i = 0; i < kBandCount; ++i) {
        const EqBand* s = source.bands[i];
        bands[i]->set(1, s->freq, s->gain_db, s->q);
    }
}

// n must be within 0..kBandCount-1, because bands is indexed without a check.
void ChannelData::get_band(int n, int& freq_out, float& gain_out, float& q_out) const
{
    DeviceLock hold;
    const EqBand* b = bands[n];
    freq_out = b->freq;
    gain_out = b->gain_db;
    q_out = b->q;
}

void ChannelData::set_band_freq(int n, int value)
{
    DeviceLock hold;
    bands[n]->freq = value;
}

void ChannelData::set_band_gain(int n, float value)
{
    DeviceLock hold;
    bands[n]->gain_db = value;
}

void ChannelData::set_band_q(int n, float value)
{
    DeviceLock hold;
    bands[n]->q = value;
}
