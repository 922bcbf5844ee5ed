/*
 * Polls the serial port list on a timer and reports the differences from the previous poll,
 * removals first, then arrivals.
 */
#include "PortWatcher.h"

PortWatcher::PortWatcher(SerialPortLister lister, int interval_ms, QObject* parent)
    : QObject(parent), lister_(std::move(lister)), timer_(this)
{
    timer_.setInterval(interval_ms);
    connect(&timer_, &QTimer::timeout, this, &PortWatcher::poll);
}

void PortWatcher::start()
{
    // Taking the list here makes ports already present count as known, so they raise no arrival.
    known_ = lister_();
    timer_.start();
}

void PortWatcher::stop() { timer_.stop(); }

void PortWatcher::poll()
{
    const QStringList now = lister_();
    const QStringList before = known_;
    // known_ is updated before emitting, so a slot calling known_ports sees the new list.
    known_ = now;
    for (const QString& name : before) {
        if (!now.contains(name))
            emit si_port_removed(name);
    }
    for (const QString& name : now) {
        if (!before.contains(name))
            emit si_port_arrived(name);
    }
}
