#pragma once

// Data handed from one thread to another through Qt's queued calls is
// ordered by Qt's own locks, which live in a library built without
// ThreadSanitizer and use futexes it cannot see. Under ThreadSanitizer these
// calls state that ordering at the points where our data crosses: release
// in the sending thread before the hand-over, acquire in the receiving
// thread after it. Elsewhere they compile to nothing.
#include <QObject>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);

class TsanHandover {
public:
    static void release() { __tsan_release(token()); }
    static void acquire() { __tsan_acquire(token()); }

private:
    static void* token()
    {
        static char value;
        return &value;
    }
};
#else
class TsanHandover {
public:
    static void release() {}
    static void acquire() {}
};
#endif

// Connections to `object` that the worker thread reads (it emits along
// them) and that the object's end removes: released now, acquired when the
// object is destroyed.
inline void hand_over_connections_of(QObject* object)
{
    TsanHandover::release();
    QObject::connect(object, &QObject::destroyed, [] { TsanHandover::acquire(); });
}
