/*
 * Captures Qt log messages from any thread while one instance lives. The constructor registers the
 * instance in a static atomic pointer and installs handle, which appends each message under the
 * mutex; the destructor puts back the handler that was there before and clears the list. Captured
 * messages are not forwarded to the previous handler.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <mutex>

// Collects every debug line while it lives (from any thread).
class LogCapture {
public:
    LogCapture()
    {
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
        std::lock_guard<std::mutex> hold(mutex_);
        lines_.clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }
    void clear()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        lines_.clear();
    }
    // Counts only lines equal to the whole given text, not lines that merely contain it.
    int count(const QString& line) const { return lines().count(line); }

private:
    static std::atomic<LogCapture*>& instance()
    {
        static std::atomic<LogCapture*> current{nullptr};
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // Messages that arrive while no capture is registered are dropped.
        if (LogCapture* self = instance().load()) {
            std::lock_guard<std::mutex> hold(self->mutex_);
            self->lines_.append(message);
        }
    }

    mutable std::mutex mutex_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};
