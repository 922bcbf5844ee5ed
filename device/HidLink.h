#pragma once

#include "Guarded.h"
#include "HidApi.h"

#include <QString>
#include "FifoMutex.h"

// The open HID device, null while no HID link is open. Every read and every
// change of it, and every call on it, happens under hid_mutex.
extern HidHandle hid_handle;
extern FifoMutex hid_mutex;

// The USB identifiers of the amplifier, as text ("0x" prefix accepted).
extern Guarded<QString> hid_vendor_id_text;
extern Guarded<QString> hid_product_id_text;
unsigned short hid_vendor_id();
unsigned short hid_product_id();

// The HID calls in use: hidapi unless a test installed its own. Replace it
// only while no HID device is open; null restores hidapi.
HidApi& hid_api();
void set_hid_api(HidApi* api);

// Writes `length` bytes as one output report: a chunk of at most 64 bytes
// goes out as report ID 0, the chunk, zeros up to 64 data bytes. A null
// device writes nothing and returns 0; otherwise the bytes written or -1.
// The caller holds hid_mutex.
int write_hid_report(HidHandle device, const unsigned char* data, size_t length);
