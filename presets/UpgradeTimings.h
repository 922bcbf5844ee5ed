#pragma once

// The fixed waits of a firmware upgrade. The program keeps these values;
// tests shorten them.
struct UpgradeTimings {
    int resend_ms = 3000;          // for the device's answer before a re-send
    int recovery_tick_ms = 3000;   // one of the ticks while the device installs
    int pause_ms = 50;             // on the GUI thread before leaving upgrade mode
};
