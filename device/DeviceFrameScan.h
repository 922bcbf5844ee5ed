#pragma once

#include <QByteArray>

// Looks for one whole device frame (55 88 LEN payload SUM with a correct
// checksum) anywhere in received bytes, without consuming or logging them.
class DeviceFrameScan {
public:
    static bool contains_frame(const QByteArray& bytes);
};
