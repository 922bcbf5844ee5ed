#include "PresetName.h"

#include "DeviceGlobals.h"

#include <QTextCodec>

namespace {
constexpr ushort kFirstHan = 0x4E00;
constexpr ushort kLastHan = 0x9FA5;
constexpr ushort kLastSingleByte = 0xFF;
// The same code page the worker decodes the device's names with.
constexpr const char* kNameCodec = "GB-2312";
}

bool PresetName::is_han(QChar c)
{
    return c.unicode() >= kFirstHan && c.unicode() <= kLastHan;
}

int PresetName::weighted_length(const QString& name)
{
    int weight = 0;
    for (QChar c : name)
        weight += is_han(c) ? 2 : 1;
    return weight;
}

QByteArray PresetName::encode(const QString& name)
{
    QTextCodec* codec = QTextCodec::codecForName(kNameCodec);
    QByteArray out;
    for (QChar c : name) {
        if (codec && (is_han(c) || preset_name_punct.contains(c)))
            out.append(codec->fromUnicode(QString(c)));
        else if (c.unicode() <= kLastSingleByte)
            out.append(static_cast<char>(c.unicode()));
        else
            out.append('\0');
    }
    if (out.size() < kMinEncodedSize)
        out.append(QByteArray(kMinEncodedSize - out.size(), '\0'));
    return out;
}
