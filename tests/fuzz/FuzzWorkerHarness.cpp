/*
 * Builds the single harness on first use, silencing the log before making the worker and then
 * attaching the recorder.
 */
#include "FuzzWorkerHarness.h"

#include "FuzzCheck.h"
#include "WriteWorker.h"

FuzzWorkerHarness& FuzzWorkerHarness::instance()
{
    static FuzzWorkerHarness* const h = new FuzzWorkerHarness;
    return *h;
}

FuzzWorkerHarness::FuzzWorkerHarness()
{
    quiet_log();
    worker = new WriteWorker;
    hid.attach();
}
