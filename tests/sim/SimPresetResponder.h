#pragma once

#include "SimState.h"

#include <QList>
#include <array>
#include <memory>
#include <optional>

class SimDevice;

// The settings a preset slot keeps.
struct SimPresetSettings {
    QList<SimOutput> outputs;
    SimMaster master;
    SimSources sources;
    SimSystem system;
};

// How the simulated device answers the preset requests, and the settings it
// keeps per slot; switchable while it runs (change it under SimDevice::lock()).
struct SimPresetOptions {
    // The progress reports of one save or delete, in order; a list that ends
    // below 100 is a device that stops half-way.
    QList<int> save_progress{20, 40, 60, 80, 100};
    QList<int> delete_progress{50, 100};
    // This many requests of a kind go unanswered and change nothing; every
    // one when negative.
    int unanswered_renames = 0;
    int unanswered_saves = 0;
    int unanswered_deletes = 0;
    std::array<std::optional<SimPresetSettings>, kSimPresetCount> stored{};
};

// The simulated device's preset handling:
//   45 i            the slot's name: 45 i name
//   45 i name...    names the slot, answered with 45 i name
//   5A (11 + i)     stores the current settings in slot i: 48 01 pct per report
//   5A i            makes slot i's settings (when stored) the current ones
//   42 (50 + i) ... deletes the slot (besides the system switches): 48 00 pct
class SimPresetResponder {
public:
    static std::shared_ptr<SimPresetOptions> install(SimDevice& device);

    static SimPresetSettings settings_of(const SimState& state);
    static void apply(const SimPresetSettings& settings, SimState& state);
};
