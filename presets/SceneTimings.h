#pragma once

// The waits of the scene exchanges. The program keeps these values; tests
// shorten them.
struct SceneTimings {
    int resend_ms = 3000;       // an unanswered request or block goes out again
    int end_pause_ms = 1000;    // GUI-thread pause after the end of a scene write
    int watchdog_ms = 3000;     // stall watchdog of the read-back after a write
};
