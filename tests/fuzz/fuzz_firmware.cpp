// Any bytes as a firmware image: padded by the worker to whole blocks and cut
// into the block frames the upgrade sends. Besides the sanitizers it checks
// what the code promises: the padded image is the file followed by FF up to
// whole blocks and one more block of FF; every block the upgrade dialog
// sends (0 up to the count of the file's blocks, the last one of FF
// included) leaves as one whole frame with its 16-bit index and its 128
// bytes from their place; an index past them sends nothing.

#include "DeviceCommands.h"
#include "FrameCodec.h"
#include "FuzzCheck.h"
#include "FuzzWorkerHarness.h"
#include "MessageType.h"
#include "WriteWorker.h"

namespace {

constexpr int kBlock = DeviceCommands::kFirmwareBlockSize;
constexpr int kBlockHeadSize = 5;   // type, 03, index high, index low, 00
constexpr uint8_t kBlockCommand = 0x03;

// The count the upgrade announces: the file's blocks, a partial one counted.
int file_blocks(int bytes) { return (bytes + kBlock - 1) / kBlock; }

void check_padding(const QByteArray& file, const QByteArray& image)
{
    fuzz_require(image.size() == (file_blocks(file.size()) + 1) * kBlock, "padded image of the wrong size");
    fuzz_require(image.startsWith(file), "padded image does not start with the file");
    fuzz_require(image.mid(file.size()).count(char(0xFF)) == image.size() - file.size(), "padding other than FF");
}

void check_block_frame(const QByteArray& frame, const QByteArray& image, int index)
{
    const int len = kBlockHeadSize + kBlock;
    fuzz_require(frame.size() == len + FrameCodec::kOverhead, "firmware frame of the wrong size");
    fuzz_require(uint8_t(frame[0]) == FrameCodec::kHostHeader0 && uint8_t(frame[1]) == FrameCodec::kHeader1
                     && uint8_t(frame[2]) == len,
                 "firmware frame without its header or LEN");
    fuzz_require(uint8_t(frame[frame.size() - 1]) == FrameCodec::frame_checksum(frame.mid(2, len + 1)),
                 "firmware frame with a wrong checksum");
    const QByteArray payload = frame.mid(3, len);
    const int sent_index = uint8_t(payload[2]) << 8 | uint8_t(payload[3]);
    fuzz_require(uint8_t(payload[0]) == MessageType::kUpgrade && uint8_t(payload[1]) == kBlockCommand
                     && sent_index == index,
                 "firmware frame naming another block");
    fuzz_require(payload.mid(kBlockHeadSize) == image.mid(index * kBlock, kBlock), "block bytes from another place");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzWorkerHarness::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWorkerHarness& h = FuzzWorkerHarness::instance();
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<int>(size));
    h.worker->sl_binImage(file);
    const QByteArray& image = h.worker->firmware_image;
    check_padding(file, image);

    const int last = file_blocks(file.size());
    for (int index = 0; index <= last; ++index) {
        h.worker->sl_mcu_binData(index);
        const QList<QByteArray> frames = h.hid.take_frames();
        fuzz_require(frames.size() == 1, "a firmware block not sent once");
        check_block_frame(frames.first(), image, index);
    }
    h.worker->sl_mcu_binData(last + 1);
    h.worker->sl_mcu_binData(-1);
    fuzz_require(h.hid.take_frames().isEmpty(), "a block past the image sent");
    return 0;
}
