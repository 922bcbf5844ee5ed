#pragma once

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// A promise of the code under test that an input broke: reported and
// aborted, so that libFuzzer keeps the input as a crash.
inline void fuzz_require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The log lines are still built, so their formatting is exercised; printing
// them would only slow every run down.
inline void quiet_log()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
