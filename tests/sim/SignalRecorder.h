#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QThread>
#include <QVariant>

// Records the emissions of a signal sent from another thread, queued into
// the test's thread (QSignalSpy records in the emitting thread, which races
// with the test reading it).
class SignalRecorder : public QObject {
public:
    template <typename Sender, typename... Args>
    SignalRecorder(Sender* sender, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this, [this](Args... args) { calls_.append(QVariantList{QVariant::fromValue(args)...}); },
                Qt::QueuedConnection);
    }

    int count() const { return calls_.size(); }
    const QList<QVariantList>& calls() const { return calls_; }
    QVariantList take_first() { return calls_.takeFirst(); }

    // Processes events until `n` emissions are recorded or the time is up.
    bool wait_for(int n, int timeout_ms)
    {
        QDeadlineTimer deadline(timeout_ms);
        while (calls_.size() < n && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return calls_.size() >= n;
    }
    // Processes events for a while, so that late emissions would show.
    void settle(int ms) { wait_for(count() + 1000000, ms); }

private:
    QList<QVariantList> calls_;
};
