#pragma once

// The fixed waits of the link. The program keeps these values; tests shorten
// them through WriteWorker::set_timings and HidReadThread::set_timings.
struct LinkTimings {
    int serial_pause_ms = 100;    // after every frame written to the serial port
    int probe_wait_ms = 3000;     // for an answer to one serial probe
    int reader_idle_ms = 20;      // per reader pass while no HID device is open
};
