/*
 * Turns raw fuzzer bytes into a FrameFuzzInput and back. Three set-up bytes come first, followed
 * by pieces of up to 255 bytes, each behind its length byte; stream() joins the pieces into the
 * bytes the device sent. encode() writes a form that decode() reads back, though it splits pieces
 * longer than 255 bytes into several pieces with the same stream.
 */
#include "FrameFuzzInput.h"

namespace {
constexpr size_t kSetupSize = 3;
}

FrameFuzzInput FrameFuzzInput::decode(const uint8_t* data, size_t size)
{
    FrameFuzzInput in;
    // Fewer than three bytes give the default input: model 0, no flags, nothing armed, no pieces.
    if (size < kSetupSize)
        return in;
    // Any byte maps to a valid model, e.g. 7 % 3 = 1.
    in.model = data[0] % kModelCount;
    const uint8_t flags = data[1];
    in.lr_link = flags & kLrLink;
    in.expect_device_info = flags & kExpectDeviceInfo;
    // Shift binds before the mask, so flags 0x0C give save type 3.
    in.save_type = flags >> kSaveTypeShift & kSaveTypeBits;
    in.unwritable_target = flags & kUnwritableTarget;
    in.missing_answers = data[2];
    size_t at = kSetupSize;
    while (at < size) {
        const size_t wanted = data[at++];
        // The last piece takes what is left: at 4 of 10 bytes, a length byte of 200 yields 6
        // bytes; a length byte as the final byte yields an empty piece.
        const size_t taken = wanted < size - at ? wanted : size - at;
        in.pieces.append(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<int>(taken)));
        at += taken;
    }
    return in;
}

QByteArray FrameFuzzInput::encode() const
{
    QByteArray out;
    out.append(static_cast<char>(model));
    uint8_t flags = static_cast<uint8_t>((save_type & kSaveTypeBits) << kSaveTypeShift);
    if (lr_link)
        flags |= kLrLink;
    if (expect_device_info)
        flags |= kExpectDeviceInfo;
    if (unwritable_target)
        flags |= kUnwritableTarget;
    out.append(static_cast<char>(flags));
    out.append(static_cast<char>(missing_answers));
    for (const QByteArray& piece : pieces) {
        // The chunk loop below writes nothing for an empty piece, so it is written as a single
        // zero length byte.
        if (piece.isEmpty())
            out.append('\0');
        // A 600-byte piece leaves as 255, 255 and 90 bytes, each behind its own length byte.
        for (int at = 0; at < piece.size(); at += kMaxPiece) {
            const QByteArray part = piece.mid(at, kMaxPiece);
            out.append(static_cast<char>(part.size()));
            out.append(part);
        }
    }
    return out;
}

QByteArray FrameFuzzInput::stream() const
{
    QByteArray out;
    for (const QByteArray& piece : pieces)
        out.append(piece);
    return out;
}
