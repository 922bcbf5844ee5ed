#pragma once

#include <QByteArray>
#include <QString>

// Payloads of the preset exchanges, for WriteWorker::sl_request_data (which
// adds the length, the checksum and the header).
class PresetRequests {
public:
    static constexpr int kSlotCount = 6;

    // 45 i, then the encoded name.
    static QByteArray rename(int index, const QString& name);
    // 5A (0x11 + i): store the current settings in slot i.
    static QByteArray save(int index);
    // 5A i: make slot i the current settings.
    static QByteArray load(int index);

    static bool valid_slot(int index) { return index >= 0 && index < kSlotCount; }
};
