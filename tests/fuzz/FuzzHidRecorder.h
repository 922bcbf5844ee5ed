#pragma once

#include "HidApi.h"

#include <QByteArray>
#include <QList>

// A HID device that keeps every output report the worker writes, so that a
// target sees the frames exactly as they would leave the program.
// attach() installs it and opens it as the worker's HID link.
class FuzzHidRecorder : public HidApi {
public:
    static constexpr int kReportSize = 65;   // report ID and 64 data bytes

    void attach();

    // The frames written since the last call, put together from their
    // reports; a report without the output layout aborts.
    QList<QByteArray> take_frames();

    HidHandle open(unsigned short vendor_id, unsigned short product_id) override;
    void close(HidHandle device) override;
    int write(HidHandle device, const unsigned char* data, size_t length) override;
    int read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds) override;
    QList<HidDeviceEntry> enumerate(unsigned short vendor_id, unsigned short product_id) override;
    QString error(HidHandle device) override;

private:
    QList<QByteArray> reports_;
};
