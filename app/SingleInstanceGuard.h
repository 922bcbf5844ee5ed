#pragma once

#include <QSharedMemory>
#include <QSystemSemaphore>

// Keeps a second copy of the program from running: the first instance holds
// a one-byte shared memory segment for as long as the guard lives; a system
// semaphore makes two instances started at once decide in turn.
class SingleInstanceGuard {
public:
    static const char* const kSemaphoreKey;
    static const char* const kSegmentKey;

    SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this is the only instance; logs the outcome.
    bool acquire();

private:
    // A segment left by a process that died without releasing it has no
    // one attached: attaching and detaching again lets Qt remove it.
    void remove_stale_segment();

    QSystemSemaphore semaphore_;
    QSharedMemory segment_;
};
