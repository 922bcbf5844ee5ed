/*
 * Builds the starting state of a simulated device for one of kSimModelCount models. A per-model
 * table gives the output count, the mixer input count and the info name. default_output takes each
 * output's position from DeviceTables, and from that position its crossover and mixer defaults.
 * Presets get numbered names, and each scene gets distinct filler bytes so a copy or misplaced
 * block shows up.
 */
#include "SimState.h"

#include "DeviceTables.h"

namespace {
struct SimModel {
    int outputs;
    int mixer_inputs;
    const char* info_name;
};
constexpr std::array<SimModel, kSimModelCount> kSimModels = {{
    {10, 6, "SIM-410"}, {12, 10, "SIM-412"}, {16, 10, "SIM-416"}}};

constexpr uint16_t kDefaultQMilli = 2201;
constexpr uint8_t kZeroDbGainByte = 120;
constexpr uint16_t kDefaultDelayUs = 20000;
} // namespace

SimOutput SimState::default_output(int o)
{
    SimOutput out;
    // Outputs beyond kMaxOutputs, or with a negative index, get position 0.
    out.position = static_cast<uint8_t>(o >= 0 && o < kMaxOutputs ? output_default_position[o] : 0);
    const XoverDefaults& x = xover_defaults_for(out.position);
    out.hp_freq = static_cast<uint16_t>(x.hp_freq);
    out.lp_freq = static_cast<uint16_t>(x.lp_freq);
    out.hp_type = out.lp_type = static_cast<uint8_t>(x.type);
    out.hp_slope = out.lp_slope = static_cast<uint8_t>(x.slope);
    out.delay_us = kDefaultDelayUs;
    for (int n = 0; n < kSimBandCount; ++n)
        out.bands[n] = SimBand{static_cast<uint16_t>(iso_band_freqs[n]), kDefaultQMilli, kZeroDbGainByte};
    const auto& mix = mix_defaults_for(out.position);
    for (int i = 0; i < kSimHighInputs; ++i)
        out.mix_high[i] = mix[i];
    return out;
}

// Recognisable contents: every block of every scene differs.
QByteArray SimState::initial_scene(int scene)
{
    QByteArray data(kSimSceneSize, '\0');
    for (int i = 0; i < kSimSceneSize; ++i)
        data[i] = static_cast<char>((scene * 37 + i / kSimBlockSize * 11 + i) & 0xFF);
    return data;
}

SimState SimState::for_model(int model)
{
    SimState s;
    // Any model outside the table falls back to model 0.
    s.model = (model >= 0 && model < kSimModelCount) ? model : 0;
    const SimModel& m = kSimModels[s.model];
    s.output_count = m.outputs;
    s.mixer_inputs = m.mixer_inputs;
    for (int o = 0; o < s.output_count; ++o)
        s.outputs.append(default_output(o));
    for (int p = 0; p < kSimPresetCount; ++p)
        s.presets[p] = SimPreset{QByteArray("Preset ") + QByteArray::number(p + 1), true};
    for (int n = 0; n < kSimSceneCount; ++n)
        s.scenes[n] = initial_scene(n);
    s.identity.device_id = static_cast<int8_t>(s.model + 1);
    s.identity.device_text = QByteArray("SIMD");
    s.identity.mcu_text = QByteArray("M1.0");
    s.identity.info_name = QByteArray(m.info_name);
    return s;
}
