/*
 * Forwards each HidApi call to hidapi by casting the opaque HidHandle to hid_device*. enumerate
 * copies only the two ids of each entry into a Qt list before hidapi's list is freed. error turns
 * hidapi's wide-character text into a QString, or an empty one when there is none.
 */
#include "SystemHidApi.h"

#include <hidapi/hidapi.h>

namespace {
hid_device* as_device(HidHandle device) { return static_cast<hid_device*>(device); }
} // namespace

HidHandle SystemHidApi::open(unsigned short vendor_id, unsigned short product_id)
{
    // A null serial number makes hidapi open the first device whose vendor and product ids match.
    return hid_open(vendor_id, product_id, nullptr);
}

void SystemHidApi::close(HidHandle device)
{
    // A null handle is ignored, so closing twice or closing before an open does nothing.
    if (device)
        hid_close(as_device(device));
}

int SystemHidApi::write(HidHandle device, const unsigned char* data, size_t length)
{
    return hid_write(as_device(device), data, length);
}

int SystemHidApi::read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds)
{
    return hid_read_timeout(as_device(device), data, length, milliseconds);
}

QList<HidDeviceEntry> SystemHidApi::enumerate(unsigned short vendor_id, unsigned short product_id)
{
    QList<HidDeviceEntry> entries;
    hid_device_info* list = hid_enumerate(vendor_id, product_id);
    // hidapi returns a linked list; an empty result is a null head, so the loop adds nothing.
    for (hid_device_info* info = list; info; info = info->next)
        entries.append(HidDeviceEntry{info->vendor_id, info->product_id});
    // The entries hold copied ids only, so the list can be freed before they are returned.
    hid_free_enumeration(list);
    return entries;
}

QString SystemHidApi::error(HidHandle device)
{
    const wchar_t* text = hid_error(as_device(device));
    return text ? QString::fromWCharArray(text) : QString();
}

void SystemHidApi::exit_library()
{
    hid_exit();
}
