#pragma once

class SimDevice;

// The simulated device's answers to the heartbeat and its handling of the
// parameter commands (outputs, master, EQ bands, mixer and sources, system
// switches, EQ functions, factory reset). Parameter commands change the state
// and are not answered.
class SimCommandResponders {
public:
    static void install(SimDevice& device);
};
