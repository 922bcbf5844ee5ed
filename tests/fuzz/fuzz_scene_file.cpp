// Any bytes as a scene file of either kind, for any of the three models:
// the file-name rules on the path the input gives, the content check, and
// for a file the loader accepts, what the worker makes of it: the scene data
// it keeps and every block frame the write sends, in the order the load
// dialog asks for them. Besides the sanitizers it checks what the code
// promises: a saved name carries the model id and its kind's suffix and
// stays as it is when saved again; a file is accepted exactly when it starts
// with the current model's header and holds every scene of its kind, and
// whether the loader looks at the whole file or only that much makes no
// difference; every block sent is a whole frame carrying its 200 bytes from
// their place in the file, and together they are the file's scenes.

#include "DeviceCommands.h"
#include "DeviceGlobals.h"
#include "DeviceTables.h"
#include "FrameCodec.h"
#include "FuzzCheck.h"
#include "FuzzWorkerHarness.h"
#include "MessageType.h"
#include "SceneFileRules.h"
#include "SceneFuzzInput.h"
#include "SceneWriteCursor.h"
#include "WriteWorker.h"


namespace {

using Kind = SceneFileRules::Kind;
using Content = SceneFileRules::Content;

constexpr int kBlockHeadSize = 6;   // type, scene, 00, block, 00 00

int file_name_start(const QString& path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

void check_names(const QString& path, const QString& id, Kind kind)
{
    fuzz_require(SceneFileRules::has_model_id(path, id) == path.contains(id), "model id found where it is not");
    const QString saved = SceneFileRules::name_with_model_id(path, id, kind);
    if (path.isEmpty()) {
        fuzz_require(saved.isEmpty(), "a name made from no path");
        return;
    }
    const QString dotted = QLatin1Char('.') + SceneFileRules::suffix(kind);
    fuzz_require(saved.endsWith(dotted, Qt::CaseInsensitive), "saved name without its kind's suffix");
    fuzz_require(saved.size() - file_name_start(saved) >= dotted.size(), "the suffix reaches into the folders");
    fuzz_require(SceneFileRules::has_model_id(saved, id), "saved name without the model id");
    fuzz_require(saved.startsWith(path.left(file_name_start(path))), "the folders of the path changed");
    fuzz_require(SceneFileRules::name_with_model_id(saved, id, kind) == saved, "a saved name changes when saved again");
    if (path.contains(id) && path.endsWith(dotted, Qt::CaseInsensitive))
        fuzz_require(saved == path, "a complete name changed");
}

Content expected_content(const QByteArray& file, const QByteArray& magic, Kind kind)
{
    if (magic.isEmpty() || !file.startsWith(magic))
        return Content::WrongHeader;
    return file.size() < SceneFileRules::file_size(kind) ? Content::WrongSize : Content::Ok;
}

void check_content(const QByteArray& file, int model, Kind kind)
{
    for (int m = 0; m < SceneFuzzInput::kModelCount; ++m) {
        const QByteArray magic = DeviceCommands::model_magic(m);
        fuzz_require(SceneFileRules::check_content(file, magic, kind) == expected_content(file, magic, kind),
                     "content check differs from header and size");
    }
    fuzz_require(SceneFileRules::check_content(file, QByteArray(), kind) == Content::WrongHeader,
                 "accepted without a known header");
    // The loader reads only the first file_size bytes of a file.
    const QByteArray magic = DeviceCommands::model_magic(model);
    const QByteArray read = file.left(SceneFileRules::file_size(kind));
    fuzz_require((SceneFileRules::check_content(read, magic, kind) == Content::Ok)
                     == (SceneFileRules::check_content(file, magic, kind) == Content::Ok),
                 "the part the loader reads judged differently from the file");
}

// Blocks of every scene as DeviceCommands cuts them from any data: the first
// and last of a scene, the indices just outside, and the two blocks around
// the end of the data.
void check_block_cutting(const QByteArray& scene_data)
{
    constexpr int kBlocks = SceneFileRules::kBlocksPerScene;
    const int blocks_in_data = scene_data.size() / SceneFileRules::kBlockSize;
    for (int scene = -1; scene <= SceneFileRules::kWholeSceneCount; ++scene) {
        const int end_block = blocks_in_data - scene * kBlocks;
        for (int block : {-1, 0, kBlocks - 1, kBlocks, end_block - 1, end_block}) {
            if (block < -1 || block > kBlocks)
                continue;
            const int index = scene * kBlocks + block;
            const bool inside = scene >= 0 && block >= 0 && index < blocks_in_data;
            const QByteArray frame = DeviceCommands::scene_block(scene_data, scene, block);
            fuzz_require(frame.isEmpty() == !inside, "a block cut from outside the data, or refused inside it");
        }
    }
}

void check_block_frame(const QByteArray& frame, const QByteArray& file, int scene, int block)
{
    const int len = kBlockHeadSize + SceneFileRules::kBlockSize;
    fuzz_require(frame.size() == len + FrameCodec::kOverhead, "block frame of the wrong size");
    fuzz_require(uint8_t(frame[0]) == FrameCodec::kHostHeader0 && uint8_t(frame[1]) == FrameCodec::kHeader1
                     && uint8_t(frame[2]) == len,
                 "block frame without its header or LEN");
    fuzz_require(uint8_t(frame[frame.size() - 1]) == FrameCodec::frame_checksum(frame.mid(2, len + 1)),
                 "block frame with a wrong checksum");
    const QByteArray payload = frame.mid(3, len);
    fuzz_require(uint8_t(payload[0]) == MessageType::kSceneBlock && payload[1] == char(scene) && payload[3] == char(block),
                 "block frame naming another block");
    const int at = SceneFileRules::kHeaderSize + scene * SceneFileRules::kSceneSize + block * SceneFileRules::kBlockSize;
    fuzz_require(payload.mid(kBlockHeadSize) == file.mid(at, SceneFileRules::kBlockSize),
                 "block bytes from another place of the file");
}

// The frame of one block as the worker sends it. Every block takes the same
// way out: only the first and last of a scene go through the HID link, the
// others are cut as the worker cuts them, which keeps each input fast.
QByteArray sent_block(int scene, int block)
{
    FuzzWorkerHarness& h = FuzzWorkerHarness::instance();
    if (block != 0 && block != SceneFileRules::kBlocksPerScene - 1)
        return DeviceCommands::scene_block(h.worker->scene_send_data, scene, block);
    h.worker->sl_mcu_send_scenedata(scene, block);
    const QList<QByteArray> frames = h.hid.take_frames();
    fuzz_require(frames.size() == 1, "an accepted file's block not sent once");
    return frames.first();
}

// The load as the dialog runs it once the device acknowledges every block.
void check_load(const QByteArray& file, Kind kind)
{
    FuzzWorkerHarness& h = FuzzWorkerHarness::instance();
    // The loader hands the worker the bytes it checked: the kind's size.
    const QByteArray read = file.left(SceneFileRules::file_size(kind));
    h.worker->sl_scene_file_data(read);
    fuzz_require(h.worker->scene_send_data == DeviceCommands::scene_data_of_file(read), "scene data not the file's");
    fuzz_require(h.worker->scene_send_data == read.mid(SceneFileRules::kHeaderSize), "scene data not after the header");

    const int scenes = SceneFileRules::scene_count(kind);
    SceneWriteCursor cursor(scenes);
    QByteArray sent;
    int blocks = 0;
    for (;;) {
        const int scene = cursor.scene();
        const int block = cursor.block();
        fuzz_require(blocks < cursor.total_blocks(), "the load asks for more blocks than its kind has");
        const QByteArray frame = sent_block(scene, block);
        check_block_frame(frame, file, scene, block);
        sent += frame.mid(3 + kBlockHeadSize, SceneFileRules::kBlockSize);
        ++blocks;
        const SceneWriteCursor::Ack ack = cursor.take_ack(scene, block);
        if (ack == SceneWriteCursor::Ack::Last)
            break;
        fuzz_require(ack == SceneWriteCursor::Ack::Next, "an acknowledged block did not move the load on");
    }
    fuzz_require(blocks == scenes * SceneFileRules::kBlocksPerScene, "a load of fewer blocks than its kind has");
    fuzz_require(sent == file.mid(SceneFileRules::kHeaderSize, scenes * SceneFileRules::kSceneSize),
                 "the blocks sent are not the file's scenes");
    h.worker->sl_mcu_send_scenedata(scenes, 0);
    fuzz_require(h.hid.take_frames().isEmpty(), "a block past the file's kind sent");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzWorkerHarness::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SceneFuzzInput in = SceneFuzzInput::decode(data, size);
    const Kind kind = in.whole ? Kind::Whole : Kind::Local;
    model_index = in.model;
    const QString id = model_id_string();
    const QByteArray file = in.file(SceneFileRules::kHeaderSize, SceneFileRules::file_size(kind));

    check_names(QString::fromUtf8(in.path), id, kind);
    check_content(file, in.model, kind);
    check_block_cutting(DeviceCommands::scene_data_of_file(file));
    if (SceneFileRules::check_content(file, DeviceCommands::model_magic(in.model), kind) == Content::Ok)
        check_load(file, kind);
    return 0;
}
