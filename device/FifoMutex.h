#pragma once

#include <condition_variable>
#include <mutex>

// A mutex handed on in the order it was asked for. The HID reader takes the
// HID lock again right after releasing it, pass after pass; with a plain
// mutex a writer waiting for it can be passed over indefinitely.
class FifoMutex {
public:
    void lock()
    {
        std::unique_lock<std::mutex> hold(mutex_);
        const unsigned long ticket = next_ticket_++;
        turn_.wait(hold, [&] { return now_serving_ == ticket; });
    }
    void unlock()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        ++now_serving_;
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned long next_ticket_ = 0;
    unsigned long now_serving_ = 0;
};
