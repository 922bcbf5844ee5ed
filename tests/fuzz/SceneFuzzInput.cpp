/*
 * Turns raw fuzzer bytes into a SceneFuzzInput and back, reading five set-up bytes, a path of at
 * most 255 bytes and the file's bytes. file() builds what the loader would read. It can put a
 * model header in front and can repeat the body up to a wanted size.
 */
#include "SceneFuzzInput.h"

#include "DeviceCommands.h"

namespace {
constexpr size_t kSetupSize = 5;
constexpr int kMaxPath = 255;
}

SceneFuzzInput SceneFuzzInput::decode(const uint8_t* data, size_t size)
{
    SceneFuzzInput in;
    if (size < kSetupSize)
        return in;
    in.model = data[0] % kModelCount;
    in.whole = data[1] & kWholeKind;
    in.extend = data[1] & kExtend;
    in.header = data[2];
    in.extra = data[3];
    const size_t wanted = data[4];
    const size_t rest = size - kSetupSize;
    // When fewer bytes remain than the path length asks for, the path takes them all: with 4 left
    // and a length of 10, the path gets 4 bytes and bytes stays empty.
    const size_t taken = wanted < rest ? wanted : rest;
    const char* at = reinterpret_cast<const char*>(data + kSetupSize);
    in.path = QByteArray(at, static_cast<int>(taken));
    in.bytes = QByteArray(at + taken, static_cast<int>(rest - taken));
    return in;
}

QByteArray SceneFuzzInput::encode() const
{
    QByteArray out;
    out.append(static_cast<char>(model));
    uint8_t flags = 0;
    if (whole)
        flags |= kWholeKind;
    if (extend)
        flags |= kExtend;
    out.append(static_cast<char>(flags));
    out.append(static_cast<char>(header));
    out.append(static_cast<char>(extra));
    const QByteArray name = path.left(kMaxPath);
    out.append(static_cast<char>(name.size()));
    out.append(name);
    out.append(bytes);
    return out;
}

QByteArray SceneFuzzInput::file(int header_size, int kind_size) const
{
    // Header values 0 to 2 put that model's magic in front; every other value leaves the bytes as
    // the whole file.
    QByteArray f = header < kModelCount ? DeviceCommands::model_magic(header) + bytes : bytes;
    if (!extend)
        return f;
    const int wanted = kind_size + extra;
    const QByteArray repeated = f.mid(header_size);
    if (repeated.isEmpty())
        return f;
    // Example: an 8-byte file, header_size 5 and a wanted size of 12 repeat "abc" to 11 bytes,
    // then "a" to 12. With nothing after the header the loop could never grow the file, so it is
    // skipped above.
    while (f.size() < wanted)
        f.append(repeated.left(wanted - f.size()));
    return f;
}
