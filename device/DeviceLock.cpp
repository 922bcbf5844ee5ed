#include "DeviceLock.h"

std::recursive_mutex& DeviceLock::mutex()
{
    // Never destroyed: the worker and reader threads may touch the records
    // while static destructors run at exit.
    static std::recursive_mutex* m = new std::recursive_mutex;
    return *m;
}

DeviceLock::DeviceLock() { mutex().lock(); }
DeviceLock::~DeviceLock() { mutex().unlock(); }
