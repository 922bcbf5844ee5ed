#pragma once

#include <QByteArray>
#include <QString>

// The rules a preset name follows on its way to the device: the weighted
// length the rename dialog limits and the bytes the device stores.
class PresetName {
public:
    static constexpr int kMaxChars = 14;        // what the line edit takes
    static constexpr int kMaxWeight = 14;       // weighted length accepted
    static constexpr int kMinEncodedSize = 14;  // shorter encodings are zero-padded

    // Characters U+4E00 to U+9FA5 count 2, every other UTF-16 code unit 1.
    static int weighted_length(const QString& name);
    static bool fits(const QString& name) { return weighted_length(name) <= kMaxWeight; }

    // Han characters and the double-byte punctuation as the device's code
    // page gives them, any other code unit as one byte (0 above U+00FF),
    // then zero bytes up to kMinEncodedSize.
    static QByteArray encode(const QString& name);

private:
    static bool is_han(QChar c);
};
