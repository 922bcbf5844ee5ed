#pragma once

#include <QList>
#include <QString>
#include <cstddef>

// An open HID device as the link sees it: opaque, only ever handed back to
// the HidApi that opened it.
using HidHandle = void*;

struct HidDeviceEntry {
    unsigned short vendor_id = 0;
    unsigned short product_id = 0;
};

// The HID calls the link makes. The program uses SystemHidApi (hidapi);
// tests install a double with set_hid_api (HidLink.h).
class HidApi {
public:
    virtual ~HidApi();

    // The first device with these IDs, or null.
    virtual HidHandle open(unsigned short vendor_id, unsigned short product_id) = 0;
    virtual void close(HidHandle device) = 0;
    // Writes one output report (report ID first); bytes written or -1.
    virtual int write(HidHandle device, const unsigned char* data, size_t length) = 0;
    // Reads one input report; bytes read, 0 on time-out, -1 on error.
    virtual int read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds) = 0;
    virtual QList<HidDeviceEntry> enumerate(unsigned short vendor_id, unsigned short product_id) = 0;
    // Text of the device's last error (empty when there is none).
    virtual QString error(HidHandle device) = 0;
};
