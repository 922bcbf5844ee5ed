#pragma once

#include <QStringList>
#include <functional>

// The serial ports present, by the names the link opens them with and
// reports them by. Tests replace the system's list with their own.
using SerialPortLister = std::function<QStringList()>;

class SerialPortList {
public:
    static QStringList system_ports();
};
