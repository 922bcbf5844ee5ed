#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal dialog to show up, from inside the event loop of
// its exec(), so that a test can answer a dialog the code under test runs
// modally. `below` is a dialog already open (the next one runs on top of
// it). A dialog that never shows up is reported by failed(); whatever is
// modal then is closed, so the test cannot hang. Waits still pending when
// the driver goes are dropped.
class ModalDriver {
public:
    static constexpr int kPollMs = 5;
    static constexpr int kGiveUpMs = 5000;

    ModalDriver() = default;
    ~ModalDriver()
    {
        for (const QPointer<QTimer>& t : timers_)
            delete t.data();
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    void when_shown(std::function<void(QWidget*)> act, QWidget* below = nullptr)
    {
        QPointer<QWidget> under(below);
        const bool had_below = below != nullptr;
        auto* timer = new QTimer;
        timers_.append(timer);
        timer->setInterval(kPollMs);
        QDeadlineTimer deadline(kGiveUpMs);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, act, under, had_below, deadline] {
            QWidget* modal = QApplication::activeModalWidget();
            const bool fresh = modal && (!had_below || modal != under.data());
            if (!fresh && !deadline.hasExpired())
                return;
            timer->stop();
            timer->deleteLater();
            if (fresh) {
                ++acted_;
                act(modal);
            } else {
                failed_ = true;
                if (modal)
                    modal->close();
            }
        });
        timer->start();
    }

    bool failed() const { return failed_; }
    int acted() const { return acted_; }   // dialogs met

private:
    QList<QPointer<QTimer>> timers_;
    bool failed_ = false;
    int acted_ = 0;
};
