/*
 * Holds one output's EQ band; every accessor takes a DeviceLock. reset restores the band's ISO
 * frequency (20 Hz for an out-of-range index), 0 dB and the default Q, but leaves enabled and
 * filter_type as they are.
 */
#include "EqBand.h"

#include "DeviceLock.h"
#include "DeviceTables.h"

EqBand::EqBand(int32_t i) : index(i) { reset(); }

void EqBand::reset()
{
    DeviceLock hold;
    freq = (index >= 0 && index < kBandCount) ? iso_band_freqs[index] : iso_band_freqs[0];
    gain_db = 0.0f;
    q = kDefaultBandQ;
}

void EqBand::get(int& enabled_out, int& freq_out, float& gain_out, float& q_out) const
{
    DeviceLock hold;
    enabled_out = enabled;
    freq_out = freq;
    gain_out = gain_db;
    q_out = q;
}

void EqBand::set(int enabled_in, int freq_in, float gain_in, float q_in)
{
    DeviceLock hold;
    enabled = enabled_in;
    freq = freq_in;
    gain_db = gain_in;
    q = q_in;
}
