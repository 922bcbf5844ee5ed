#pragma once

// Included once by a threaded test's main file, so that the binary run on
// its own ignores what tests/tsan.supp ignores under ctest, and Qt's own
// connection objects. Qt is not built with ThreadSanitizer: the allocations
// and wake-ups it does inside its own libraries for queued events, and the
// connection objects it hands to another thread (or frees, orphaned, in the
// thread that next emits), are ordered by futexes the sanitizer cannot see.
// Only those are ignored: the connection object's own read when it is the
// top frame, never a slot's body, so our code and the records stay checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libQt5Test.so.5\n"
           "race_top:QtPrivate::QSlotObject<\n"
           "race:QObjectPrivate::ConnectionData::deleteOrphaned\n";
}
#endif
