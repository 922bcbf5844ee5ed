/*
 * Reads the fields of one reply body by protocol offset; offset 1 is body index 0, because the
 * type byte is not in the body.
 */
#include "ReplyFields.h"

uint8_t ReplyFields::byte(int offset) const
{
    return has(offset) ? static_cast<uint8_t>(body_[offset - 1]) : kKeep;
}

uint16_t ReplyFields::word(int offset) const
{
    // High byte first, so bytes 12 34 give 0x1234; a missing byte reads as 0xFF, so a word wholly
    // past the body equals kKeepWord.
    return static_cast<uint16_t>(byte(offset) << 8 | byte(offset + 1));
}

QByteArray ReplyFields::from(int offset) const
{
    // An offset outside the body gives an empty array.
    return has(offset) ? body_.mid(offset - 1) : QByteArray();
}

QByteArray ReplyFields::text_from(int offset) const
{
    const QByteArray rest = from(offset);
    const int nul = rest.indexOf('\0');
    // Without a NUL the whole rest is returned.
    return nul < 0 ? rest : rest.left(nul);
}

QString ReplyFields::hex() const
{
    return QString::fromLatin1(body_.toHex());
}

QString ReplyFields::hex_from(int offset) const
{
    return QString::fromLatin1(from(offset).toHex());
}
