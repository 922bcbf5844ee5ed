#pragma once

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// One input of the frame target, as bytes:
//   [model] [flags] [missing answers] then the received bytes in the pieces
//   they arrive in, each piece as [n] [n bytes] (the last one may be short).
// The set-up bytes choose the state the records and the worker start from,
// so that a short input reaches every handler path, the scene file write
// included.
class FrameFuzzInput {
public:
    static constexpr int kModelCount = 3;
    static constexpr int kMaxPiece = 255;

    // Flag bits.
    static constexpr uint8_t kLrLink = 0x01;
    static constexpr uint8_t kExpectDeviceInfo = 0x02;
    static constexpr int kSaveTypeShift = 2;     // two bits: the arming type 0-3
    static constexpr uint8_t kSaveTypeBits = 0x03;
    static constexpr uint8_t kUnwritableTarget = 0x10;

    int model = 0;                 // model_index 0, 1, 2
    bool lr_link = false;
    bool expect_device_info = false;
    int save_type = 0;             // 0 nothing armed; else the scene save arming type
    bool unwritable_target = false;
    int missing_answers = 0;       // answers the armed save still waits for
    QList<QByteArray> pieces;

    static FrameFuzzInput decode(const uint8_t* data, size_t size);
    QByteArray encode() const;

    // The pieces joined: the byte stream as the device sent it.
    QByteArray stream() const;
};
