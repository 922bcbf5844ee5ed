#pragma once

#include "SerialPortList.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

// Notices serial ports arriving and leaving by polling the port list, on the
// thread it lives in (the GUI thread). Ports present at start() are known,
// not reported.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1000;

    explicit PortWatcher(SerialPortLister lister = SerialPortList::system_ports,
                         int interval_ms = kPollIntervalMs, QObject* parent = nullptr);

    void start();
    void stop();
    QStringList known_ports() const { return known_; }

signals:
    void si_port_arrived(QString portName);
    void si_port_removed(QString portName);

private slots:
    void poll();

private:
    SerialPortLister lister_;
    QStringList known_;
    QTimer timer_;
};
