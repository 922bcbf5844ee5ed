#pragma once

#include <mutex>
#include <utility>

// A value shared by the GUI thread and the worker thread that is too large
// for std::atomic (strings, mostly). Every read returns a copy taken under the
// lock, every write replaces the value under the lock.
template <typename T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T initial) : value_(std::move(initial)) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    Guarded& operator=(T v)
    {
        std::lock_guard<std::mutex> hold(mutex_);
        value_ = std::move(v);
        return *this;
    }
    T get() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return value_;
    }
    operator T() const { return get(); }

private:
    mutable std::mutex mutex_;
    T value_{};
};
