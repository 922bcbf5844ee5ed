/*
 * Measures and encodes preset names for the device. Han characters and the listed punctuation go
 * through the named code page as two bytes; other characters go as one raw byte.
 */
#include "PresetName.h"

#include "DeviceGlobals.h"

#include <QTextCodec>

namespace {
constexpr ushort kFirstHan = 0x4E00;
constexpr ushort kLastHan = 0x9FA5;
constexpr ushort kLastSingleByte = 0xFF;
// Single bytes the device's code page reads as the same character.
constexpr ushort kFirstAscii = 0x01;
constexpr ushort kLastAscii = 0x7F;
constexpr int kDoubleByteSize = 2;
// The same code page the worker decodes the device's names with.
constexpr const char* kNameCodec = "GB-2312";

QTextCodec* name_codec()
{
    return QTextCodec::codecForName(kNameCodec);
}
}

bool PresetName::is_han(QChar c)
{
    return c.unicode() >= kFirstHan && c.unicode() <= kLastHan;
}

bool PresetName::is_double_byte(QChar c)
{
    return is_han(c) || preset_name_punct.contains(c);
}

QByteArray PresetName::encode_char(QChar c)
{
    QTextCodec* codec = name_codec();
    // Without the codec a Han character falls through to the zero byte below, since its code is
    // above 0xFF.
    if (codec && is_double_byte(c))
        return codec->fromUnicode(QString(c));
    if (c.unicode() <= kLastSingleByte)
        return QByteArray(1, static_cast<char>(c.unicode()));
    return QByteArray(1, '\0');
}

bool PresetName::encodable(QChar c)
{
    if (!is_double_byte(c))
        return c.unicode() >= kFirstAscii && c.unicode() <= kLastAscii;
    QTextCodec* codec = name_codec();
    if (!codec)
        return false;
    QTextCodec::ConverterState state;
    const QByteArray bytes = codec->fromUnicode(&c, 1, &state);
    // Passes only on an exact two-byte round trip, so a character the code page lacks or maps
    // elsewhere is refused.
    return state.invalidChars == 0 && bytes.size() == kDoubleByteSize && codec->toUnicode(bytes) == QString(c);
}

bool PresetName::encodable(const QString& name)
{
    for (QChar c : name) {
        if (!encodable(c))
            return false;
    }
    return true;
}

int PresetName::weighted_length(const QString& name)
{
    int weight = 0;
    for (QChar c : name)
        weight += encode_char(c).size();
    return weight;
}

QByteArray PresetName::encode(const QString& name)
{
    QByteArray out;
    for (QChar c : name)
        out.append(encode_char(c));
    // A two-character name becomes 2 bytes plus 12 zeros; a longer encoding is left as is, not
    // cut.
    if (out.size() < kMinEncodedSize)
        out.append(QByteArray(kMinEncodedSize - out.size(), '\0'));
    return out;
}
