#pragma once

#include "PresetTimings.h"

// The preset exchanges' waits cut down for tests: every re-send after
// resend_ms, the read-back's watchdog after watchdog_ms, and the pauses the
// GUI thread blocks for kept just long enough for the device to answer.
inline PresetTimings scaled_preset_timings(int resend_ms, int watchdog_ms, int load_pause_ms = 50)
{
    PresetTimings t;
    t.rename_resend_ms = resend_ms;
    t.save_resend_ms = resend_ms;
    t.delete_resend_ms = resend_ms;
    t.readback_watchdog_ms = watchdog_ms;
    t.name_to_save_pause_ms = 5;
    t.load_to_readback_pause_ms = load_pause_ms;
    t.notice_ms = 5;
    return t;
}
