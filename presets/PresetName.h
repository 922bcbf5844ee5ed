#pragma once

#include <QByteArray>
#include <QString>

// The rules a preset name follows on its way to the device: the weighted
// length the rename dialog limits and the bytes the device stores.
class PresetName {
public:
    static constexpr int kMaxChars = 14;        // what the line edit takes
    static constexpr int kMaxWeight = 14;       // bytes of the name the device keeps
    static constexpr int kMinEncodedSize = 14;  // shorter encodings are zero-padded

    // The bytes the name really takes on the device, so a name that passes
    // fits: 2 for each Han character (U+4E00 to U+9FA5) and each double-byte
    // punctuation mark, 1 for every other UTF-16 code unit.
    static int weighted_length(const QString& name);
    static bool fits(const QString& name) { return weighted_length(name) <= kMaxWeight; }

    // Every character reaches the device as itself: no byte the device's
    // code page reads as something else, and no 0 that would end the name.
    static bool encodable(const QString& name);

    // Han characters and the double-byte punctuation as the device's code
    // page gives them, any other code unit as one byte (0 above U+00FF),
    // then zero bytes up to kMinEncodedSize.
    static QByteArray encode(const QString& name);

private:
    static bool is_han(QChar c);
    static bool is_double_byte(QChar c);
    static QByteArray encode_char(QChar c);
    static bool encodable(QChar c);
};
