/*
 * Builds device states far from the defaults and checks the program's records against such a state
 * after a read-back. pick turns a seed and a per-field salt into a repeatable value in [0, range),
 * so each field of each output gets its own value. vary_state fills a SimState through
 * vary_output, and record_differences reads the records through their global accessors, adding one
 * line per mismatch. A test varies the device state, runs a read-back, and then compares.
 */
#include "SimReadBackCheck.h"

#include "DeviceData.h"

#include <cmath>

namespace {
constexpr int kPositions = 27;

// Example: seed 0, salt 1, range 67 gives (7919 + 104729) % 67 = 112648 % 67 = 21.
int pick(int seed, int salt, int range) { return ((seed + 1) * 7919 + salt * 104729) % range; }

// Adds a line only when the two values differ, using the ordinary C++ comparison after conversion.
template <typename A, typename B>
void expect(QStringList& out, const QString& what, A record, B device)
{
    if (record != device)
        out << QString("%1: record %2, device %3").arg(what).arg(record).arg(device);
}

void expect_float(QStringList& out, const QString& what, float record, double device)
{
    // The tolerance absorbs float rounding of tenth values such as 21.3, which a float cannot hold
    // exactly.
    if (std::fabs(record - device) > 1e-4)
        out << QString("%1: record %2, device %3").arg(what).arg(record).arg(device);
}

void vary_output(SimOutput& c, int seed, int o, bool whole_db_gains)
{
    // Mixing the output index into the seed gives each output different values: output 0 of seed 1
    // uses k = 31.
    const int k = seed * 31 + o;
    c.gain_int = static_cast<uint8_t>(pick(k, 1, 67));           // -60 .. +6 dB
    // gain_int 66 means +6 dB, so its tenths are forced to 0 to keep the top at +6.0.
    c.gain_tenths = static_cast<uint8_t>(c.gain_int == 66 ? 0 : pick(k, 2, 10));
    c.delay_us = static_cast<uint16_t>(pick(k, 3, 20001));
    c.position = static_cast<uint8_t>(pick(k, 4, kPositions));
    c.hp_freq = static_cast<uint16_t>(20 + pick(k, 5, 2000));
    c.hp_slope = static_cast<uint8_t>(pick(k, 6, 8));
    c.hp_type = static_cast<uint8_t>(pick(k, 7, 3));
    c.lp_freq = static_cast<uint16_t>(2000 + pick(k, 8, 18001));
    c.lp_slope = static_cast<uint8_t>(pick(k, 9, 8));
    c.lp_type = static_cast<uint8_t>(pick(k, 10, 3));
    c.phase = static_cast<uint8_t>(pick(k, 11, 2));
    c.mute = static_cast<uint8_t>(pick(k, 12, 2));
    for (int n = 0; n < kSimBandCount; ++n) {
        SimBand& b = c.bands[n];
        b.freq = static_cast<uint16_t>(20 + pick(k, 100 + n, 19981));
        // This gives q_milli from 404 to 28852, which is a Q of 0.404 to 28.852.
        b.q_milli = static_cast<uint16_t>(404 + pick(k, 200 + n, 28449));
        // With whole_db_gains the byte is 0 to 240 in steps of 10, which is -12 to +12 dB in whole
        // decibels. Otherwise any byte from 0 to 240 is used, so tenths appear.
        b.gain_byte = static_cast<uint8_t>(whole_db_gains ? 120 + 10 * (pick(k, 300 + n, 25) - 12)
                                                          : pick(k, 300 + n, 241));
    }
    for (int i = 0; i < kSimHighInputs; ++i)
        c.mix_high[i] = static_cast<uint8_t>(pick(k, 400 + i, 101));
    for (int r = 0; r < 2; ++r) {
        c.mix_ble[r] = static_cast<uint8_t>(pick(k, 500 + r, 101));
        c.mix_coax[r] = static_cast<uint8_t>(pick(k, 510 + r, 101));
        c.mix_low[r] = static_cast<uint8_t>(pick(k, 520 + r, 101));
    }
}
} // namespace

void SimReadBackCheck::vary_state(SimState& state, int seed, bool whole_db_gains)
{
    for (int o = 0; o < state.outputs.size(); ++o)
        vary_output(state.outputs[o], seed, o, whole_db_gains);
    // pick with range 6 indexes this table, so only these six source codes are used.
    const uint8_t sources[] = {5, 4, 1, 2, 6, 8};
    state.sources.input = sources[pick(seed, 600, 6)];
    state.sources.mix = sources[pick(seed, 601, 6)];
    // Every switch away from the records' start values.
    state.system.link_mode = 0;
    state.system.noise_gate = 1;
    state.system.dynamic_bass = 1;
    state.system.amp_mode = 1;
    // Attenuation takes a value from 0 to 99.
    state.system.attenuation = static_cast<uint8_t>(pick(seed, 603, 100));
    state.system.bridge = 1;
}

QStringList SimReadBackCheck::record_differences(const SimState& state)
{
    QStringList out;
    // Output counts are compared first, and the loop stops at the smaller count so a mismatch
    // never indexes past either list.
    expect(out, "outputs", channel_list.size(), state.outputs.size());
    for (int o = 0; o < state.outputs.size() && o < channel_list.size(); ++o) {
        const SimOutput& c = state.outputs[o];
        const QString p = QString("output %1 ").arg(o);
        float gain = 0, delay = 0;
        uint8_t mute = 0, phase = 0;
        get_channel_levels(o, gain, delay, mute, phase);
        // Example: gain_int 21 and tenths 3 are expected to read back as 21 + 0.3 - 60 = -38.7 dB.
        expect_float(out, p + "gain", gain, c.gain_int + c.gain_tenths / 10.0 - 60);
        // The device keeps microseconds and the record keeps milliseconds: 20000 µs is expected as
        // 20.0.
        expect_float(out, p + "delay", delay, c.delay_us / 1000.0);
        expect(out, p + "mute", int(mute), int(c.mute));
        expect(out, p + "phase", int(phase), int(c.phase));
        expect(out, p + "position", int(get_speaker_type(o)), int(c.position));
        expect(out, p + "hp freq", get_hp_freq(o), int(c.hp_freq));
        expect(out, p + "hp slope", int(get_hp_slope(o)), int(c.hp_slope));
        expect(out, p + "hp type", int(get_hp_type(o)), int(c.hp_type));
        expect(out, p + "lp freq", get_lp_freq(o), int(c.lp_freq));
        expect(out, p + "lp slope", int(get_lp_slope(o)), int(c.lp_slope));
        expect(out, p + "lp type", int(get_lp_type(o)), int(c.lp_type));
        for (int n = 0; n < kSimBandCount; ++n) {
            int freq = 0;
            float band_gain = 0, q = 0;
            get_band(o, n, freq, band_gain, q);
            const QString b = p + QString("band %1 ").arg(n);
            expect(out, b + "freq", freq, int(c.bands[n].freq));
            expect_float(out, b + "q", q, c.bands[n].q_milli / 1000.0);
            // A band gain byte of 135 is expected as (135 - 120) / 10 = 1.5 dB.
            expect_float(out, b + "gain", band_gain, (c.bands[n].gain_byte - 120) / 10.0);
        }
        uint8_t cell = 0;
        // The lock is taken once per output and released at the end of that output's body. Only
        // mix_matrix is read under it, and only for the model's mixer_inputs high inputs.
        DeviceLock hold;
        for (int i = 0; i < state.mixer_inputs; ++i) {
            mix_matrix->get_high(i, o, cell);
            expect(out, p + QString("high input %1").arg(i), int(cell), int(c.mix_high[i]));
        }
        for (int r = 0; r < 2; ++r) {
            mix_matrix->get_ble(r, o, cell);
            expect(out, p + QString("bluetooth %1").arg(r), int(cell), int(c.mix_ble[r]));
            mix_matrix->get_coax(r, o, cell);
            expect(out, p + QString("coaxial %1").arg(r), int(cell), int(c.mix_coax[r]));
            mix_matrix->get_low(r, o, cell);
            expect(out, p + QString("low level %1").arg(r), int(cell), int(c.mix_low[r]));
        }
    }
    expect(out, "input source", get_input_source(), int(state.sources.input));
    expect(out, "mix source", get_mix_source(), int(state.sources.mix));
    // The device's switch bytes count as on when they are nonzero, and are compared as 0 or 1 with
    // the atomics' values.
    expect(out, "lr_link", int(lr_link.load()), int(state.system.link_mode != 0));
    expect(out, "noise gate", int(noise_gate_on.load()), int(state.system.noise_gate != 0));
    expect(out, "dynamic bass", int(dynamic_bass_on.load()), int(state.system.dynamic_bass != 0));
    expect(out, "amplifier mode", int(amp_mode.load()), int(state.system.amp_mode));
    expect(out, "attenuation", attenuation_ratio.load(), int(state.system.attenuation));
    expect(out, "bridge", int(btg_on.load()), int(state.system.bridge != 0));
    return out;
}
