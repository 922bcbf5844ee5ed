/*
 * Lists the names of the serial ports Qt reports, in the order Qt gives them.
 */
#include "SerialPortList.h"

#include <QSerialPortInfo>

QStringList SerialPortList::system_ports()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}
