/*
 * Holds the shared HID state (handle, its mutex and the ID texts) and routes every HID call
 * through an installed test double or else a system instance built on first use. write_hid_report
 * pads each chunk into a full output report before writing it.
 */
#include "HidLink.h"

#include "FrameCodec.h"
#include "SystemHidApi.h"

#include <atomic>

HidHandle hid_handle = nullptr;
FifoMutex hid_mutex;

// The IDs stay text and are parsed again on every hid_vendor_id or hid_product_id call, so a
// changed text takes effect at the next open.
Guarded<QString> hid_vendor_id_text(QStringLiteral("0x28E9"));
Guarded<QString> hid_product_id_text(QStringLiteral("0x128A"));

namespace {
constexpr int kHexBase = 16;

SystemHidApi& system_hid_api()
{
    static SystemHidApi api;
    return api;
}

// Atomic because set_hid_api and hid_api may run on different threads; null selects the system
// instance.
std::atomic<HidApi*> installed_api{nullptr};

// Parses hexadecimal with an optional 0x prefix in either case; text that does not parse gives 0
// (toUInt's failure value), and values above 0xFFFF are cut to 16 bits.
unsigned short id_from_text(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    return static_cast<unsigned short>(digits.toUInt(nullptr, kHexBase));
}
} // namespace

unsigned short hid_vendor_id() { return id_from_text(hid_vendor_id_text.get()); }
unsigned short hid_product_id() { return id_from_text(hid_product_id_text.get()); }

HidApi& hid_api()
{
    HidApi* api = installed_api.load();
    return api ? *api : system_hid_api();
}

void set_hid_api(HidApi* api) { installed_api.store(api); }

int write_hid_report(HidHandle device, const unsigned char* data, size_t length)
{
    // A null device returns before any report is built or written.
    if (!device)
        return 0;
    const QByteArray chunk(reinterpret_cast<const char*>(data), static_cast<int>(length));
    const QByteArray report = FrameCodec::hid_output_report(chunk);
    return hid_api().write(device, reinterpret_cast<const unsigned char*>(report.constData()),
                           static_cast<size_t>(report.size()));
}
