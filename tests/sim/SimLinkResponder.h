#pragma once

class SimDevice;

// The simulated device's side of left/right linking. The program copies
// one side of every pair onto the other in its records and sends only the
// link with its direction; the device makes the same copy when the system
// message links (link byte 1: each pair from the lower position code, 2:
// from the higher one): gain, crossover and every band, not the delay, mute
// or phase. Installed over the system responder, which keeps the switches.
class SimLinkResponder {
public:
    static constexpr int kLeftToRight = 1;
    static constexpr int kRightToLeft = 2;

    static void install(SimDevice& device);
    // The copy itself, on a state (the caller holds the device's lock).
    static void copy_pairs(SimDevice& device, int direction);
};
