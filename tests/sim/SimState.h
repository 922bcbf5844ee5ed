#pragma once

#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>

// The state of one simulated amplifier, in the units of the protocol
// (gain as integer and tenths of gain + 60, delay in microseconds, Q x 1000,
// band gain byte gain x 10 + 120).

constexpr int kSimBandCount = 31;
constexpr int kSimHighInputs = 10;
constexpr int kSimPresetCount = 6;
constexpr int kSimSceneCount = 7;
constexpr int kSimBlocksPerScene = 21;
constexpr int kSimBlockSize = 200;
constexpr int kSimSceneSize = kSimBlocksPerScene * kSimBlockSize;
constexpr int kSimFirmwareBlockSize = 128;
constexpr int kSimModelCount = 3;

struct SimBand {
    uint16_t freq = 1000;
    uint16_t q_milli = 2201;
    uint8_t gain_byte = 120;    // 0 dB
};

struct SimOutput {
    uint8_t gain_int = 60;      // gain + 60, integer part
    uint8_t gain_tenths = 0;
    uint16_t delay_us = 0;
    uint16_t hp_freq = 20;
    uint8_t hp_slope = 0;
    uint8_t hp_type = 0;
    uint16_t lp_freq = 20000;
    uint8_t lp_slope = 0;
    uint8_t lp_type = 0;
    uint8_t phase = 0;
    uint8_t mute = 0;
    uint8_t position = 0;       // speaker position code 0-26
    uint8_t eq_mode = 0;        // 0 parametric, 1 graphic
    bool eq_bypassed = false;
    std::array<SimBand, kSimBandCount> bands{};
    std::array<uint8_t, kSimHighInputs> mix_high{};   // percent per high-level input
    std::array<uint8_t, 2> mix_ble{};                 // left, right
    std::array<uint8_t, 2> mix_coax{};
    std::array<uint8_t, 2> mix_low{};
};

struct SimMaster {
    uint8_t volume_byte = 60;   // volume + 60
    uint8_t mute = 0;
};

struct SimSources {
    uint8_t input = 4;          // low level
    uint8_t mix = 254;          // off
};

struct SimSystem {
    uint8_t link_mode = 0;      // 0 off, 1, 2
    uint8_t noise_gate = 0;
    uint8_t dynamic_bass = 0;
    uint8_t amp_mode = 0;
    uint8_t attenuation = 0;
    uint8_t bridge = 0;
};

struct SimPreset {
    QByteArray name;            // as the device keeps it, without padding
    bool stored = false;
};

struct SimFirmware {
    bool in_upgrade = false;
    uint16_t announced_blocks = 0;
    QByteArray received;        // the blocks written, in order
    uint16_t next_block = 0;
    bool started = false;       // the upgrade was started from the blocks
};

struct SimIdentity {
    int8_t device_id = 1;
    QByteArray device_text;     // four bytes of the heartbeat reply
    QByteArray mcu_text;        // four more
    QByteArray info_name;       // the device-information text
};

struct SimState {
    int model = 0;              // 0, 1, 2: 10, 12, 16 outputs
    int output_count = 10;
    int mixer_inputs = 6;
    QList<SimOutput> outputs;
    SimMaster master;
    SimSources sources;
    SimSystem system;
    std::array<SimPreset, kSimPresetCount> presets{};
    std::array<QByteArray, kSimSceneCount> scenes{};   // kSimSceneSize bytes each
    SimFirmware firmware;
    SimIdentity identity;
    int heartbeats = 0;
    int output_resets = 0;      // system command "reset all outputs"
    int output_clears = 0;      // system command "clear all outputs"
    int factory_resets = 0;

    // A new device of that model (0-2; another value is taken as 0).
    static SimState for_model(int model);
    static SimOutput default_output(int o);
    static QByteArray initial_scene(int scene);
};
