#pragma once

#include <mutex>

// The one lock of the device records (every ChannelData, EqBand and the
// MixMatrix). Every accessor and record operation holds it for its whole
// run, so a reply applied by the worker thread never interleaves with an
// editor's update in the GUI thread. It is recursive so that composite
// operations (a position change, a linked update of an output and its
// partner) hold it once across the record operations they are made of.
// Code that reads or writes record fields directly must hold a DeviceLock.
class DeviceLock {
public:
    DeviceLock();
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    static std::recursive_mutex& mutex();
};
