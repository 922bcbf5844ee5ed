#pragma once

#include "FuzzHidRecorder.h"

class WriteWorker;

// One worker for the whole run, linked to a HID recorder so that a target
// sees every frame the worker writes. Made at the first call, with the log
// silenced; never deleted (the run ends with the process).
class FuzzWorkerHarness {
public:
    static FuzzWorkerHarness& instance();

    FuzzHidRecorder hid;
    WriteWorker* worker = nullptr;

private:
    FuzzWorkerHarness();
};
