#pragma once

#include "HidApi.h"

// HidApi over hidapi (hidraw backend).
class SystemHidApi : public HidApi {
public:
    HidHandle open(unsigned short vendor_id, unsigned short product_id) override;
    void close(HidHandle device) override;
    int write(HidHandle device, const unsigned char* data, size_t length) override;
    int read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds) override;
    QList<HidDeviceEntry> enumerate(unsigned short vendor_id, unsigned short product_id) override;
    QString error(HidHandle device) override;

    // Frees what hidapi keeps for the process; only once no device is open
    // and no thread uses hidapi any more (at exit).
    static void exit_library();
};
