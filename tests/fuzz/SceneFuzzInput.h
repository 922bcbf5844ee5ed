#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// One input of the scene-file target, as bytes:
//   [model] [flags] [header] [extra] [n] [n bytes: the path, UTF-8] then the
//   file's bytes.
// header 0-2 puts that model's header in front of the bytes, any other value
// takes the bytes as the whole file. With the extend flag the file grows,
// repeating what follows its header, to the size of its kind plus extra
// bytes, so that a small input stands for a whole-device file.
class SceneFuzzInput {
public:
    static constexpr int kModelCount = 3;
    static constexpr uint8_t kWholeKind = 0x01;
    static constexpr uint8_t kExtend = 0x02;
    static constexpr uint8_t kRawFile = 0xFF;  // no header put in front

    int model = 0;
    bool whole = false;
    bool extend = false;
    uint8_t header = kRawFile;
    uint8_t extra = 0;
    QByteArray path;   // UTF-8
    QByteArray bytes;

    static SceneFuzzInput decode(const uint8_t* data, size_t size);
    QByteArray encode() const;

    // The file as the loader would read it from disk.
    QByteArray file(int header_size, int kind_size) const;
};
