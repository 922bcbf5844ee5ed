#pragma once

// The waits of the preset exchanges. The program keeps these values; tests
// shorten them through the dialogs' set_timings before the first show.
struct PresetTimings {
    int rename_resend_ms = 3000;        // until the device reports the slot's name
    int save_resend_ms = 3000;          // until the device reports save progress
    int delete_resend_ms = 800;         // until the device reports delete progress
    int readback_watchdog_ms = 3000;    // stall watchdog of the read-back after a load
    // The GUI thread blocks for these.
    int name_to_save_pause_ms = 100;    // between the name report and the save request
    int load_to_readback_pause_ms = 1000;   // the worker sends the load request meanwhile
    int notice_ms = 2000;               // a failure shown on the progress dialog
};
