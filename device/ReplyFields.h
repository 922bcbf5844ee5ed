#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Read access to the fields of one device reply. Offsets count from the
// message type (offset 0), as the protocol tables do; the body holds the
// bytes after the type. Every offset is checked: a field beyond the body
// reads as the keep marker, but the dispatcher's minimum lengths make sure
// the handlers only ever ask for fields that are there.
class ReplyFields {
public:
    static constexpr uint8_t kKeep = 0xFF;
    static constexpr uint16_t kKeepWord = 0xFFFF;

    explicit ReplyFields(const QByteArray& body) : body_(body) {}

    // The body size a layout ending at last_offset needs.
    static constexpr int body_size_for(int last_offset) { return last_offset; }

    bool has(int offset) const { return offset >= 1 && offset <= body_.size(); }
    uint8_t byte(int offset) const;
    int8_t signed_byte(int offset) const { return static_cast<int8_t>(byte(offset)); }
    // Big-endian 16-bit field at offset and offset + 1.
    uint16_t word(int offset) const;
    bool keep(int offset) const { return byte(offset) == kKeep; }
    bool keep_word(int offset) const { return word(offset) == kKeepWord; }

    // The bytes from offset to the end.
    QByteArray from(int offset) const;
    // The bytes from offset up to the first NUL byte or the end.
    QByteArray text_from(int offset) const;

    // The whole body in lower-case hexadecimal, as the handlers log it.
    QString hex() const;
    QString hex_from(int offset) const;

private:
    const QByteArray& body_;
};
