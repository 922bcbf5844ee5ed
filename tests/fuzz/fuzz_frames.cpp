// Received bytes, cut into pieces as the input decides, through the worker's
// frame parser and reply handlers into the records of one of the three
// models. Besides the sanitizers it checks what the code promises: the
// parser's result does not depend on how the bytes were split and leaves no
// whole frame behind, no signal names an output or band outside the model,
// the device information is acted on once per request, and a scene file is
// written whole or not at all.

#include "DeviceData.h"
#include "FrameCodec.h"
#include "FrameFuzzInput.h"
#include "FrameParser.h"
#include "FreshDeviceRecords.h"
#include "FuzzCheck.h"
#include "SceneCollector.h"
#include "WriteWorker.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

// The shortest frame is one with LEN 0: just the overhead.
constexpr int kMinFrame = FrameCodec::kOverhead;
// Answers one scene needs before its save can finish.
constexpr int kAnswersPerScene = SceneCollector::kBlocksPerScene * SceneCollector::kStepsPerBlock;

// Made once and never deleted, so every input of a run writes into the same directory.
QTemporaryDir* scene_dir()
{
    static QTemporaryDir* const dir = new QTemporaryDir;
    return dir;
}

// Every input starts from fresh records of its model and its own L/R link setting.
void fresh_device(const FrameFuzzInput& in)
{
    fresh_device_records(in.model);
    lr_link = in.lr_link;
}

// Arming types other than local and whole expect no scenes, which makes their answer count 0.
int scene_count(int save_type)
{
    if (save_type == SceneCollector::kSaveLocal)
        return SceneCollector::kLocalSceneCount;
    if (save_type == SceneCollector::kSaveWhole)
        return SceneCollector::kWholeSceneCount;
    return 0;
}

// Arms the scene save the input asks for, as if all but its last
// missing_answers answers had already arrived.
void arm_scene_save(WriteWorker& worker, const FrameFuzzInput& in)
{
    const QString target = in.unwritable_target ? scene_dir()->filePath("missing/scene.zeas")
                                                : scene_dir()->filePath("scene.zeas");
    // The previous input's file is removed first, so check_scene_file sees only what this input
    // wrote. The unwritable target lies in a subdirectory that is never created.
    QFile::remove(target);
    scene_save_path = target;
    if (in.save_type == 0)
        return;
    worker.sl_ready_saveScene(in.save_type);
    const int answers = scene_count(in.save_type) * kAnswersPerScene;
    // With A answers in all and 2 missing, the collector is prefilled with (A - 2) *
    // kAnswerDataSize zero bytes. When more answers are missing than exist, the collector stays as
    // sl_ready_saveScene left it.
    if (in.missing_answers <= answers)
        worker.scene_collector
            = QByteArray((answers - in.missing_answers) * SceneCollector::kAnswerDataSize, '\0');
}

// True for a remainder shorter than the smallest frame, or one that starts with the device header
// and is shorter than its LEN plus overhead. Any other remainder of kMinFrame bytes or more fails:
// a whole frame, or bytes not starting with a header.
bool leaves_no_whole_frame(const QByteArray& rest)
{
    if (rest.size() < kMinFrame)
        return true;
    const bool header = static_cast<uint8_t>(rest[0]) == FrameCodec::kDeviceHeader0
        && static_cast<uint8_t>(rest[1]) == FrameCodec::kHeader1;
    return header && rest.size() < static_cast<uint8_t>(rest[2]) + kMinFrame;
}

// Calls parse_frame until it reports no further step, collecting the payload of each step that
// completed a frame.
QList<QByteArray> frames_of(FrameParser& parser)
{
    QList<QByteArray> payloads;
    for (;;) {
        const FrameParser::Step step = parser.parse_frame();
        if (step.frame)
            payloads.append(step.payload);
        if (!step.again)
            return payloads;
    }
}

bool valid_output(int o) { return o >= 0 && o < output_count(); }

// Watches the worker's signals for values outside the model.
void watch_signals(WriteWorker& worker, int& frames, int& device_answers, QList<bool>& saved)
{
    QObject::connect(&worker, &WriteWorker::si_Receive, [&frames] { ++frames; });
    QObject::connect(&worker, &WriteWorker::si_reload_outChannel_data,
                     [](uchar o) { fuzz_require(valid_output(o), "output reload outside the model"); });
    QObject::connect(&worker, &WriteWorker::si_reload_eq_data, [](int o, int n) {
        fuzz_require(valid_output(o) && n >= 0 && n <= kLastBand, "band reload outside the model");
    });
    QObject::connect(&worker, &WriteWorker::si_reload_mix_high_data,
                     [](int o) { fuzz_require(valid_output(o), "mixer row outside the model"); });
    QObject::connect(&worker, &WriteWorker::si_reload_mix_blc_data,
                     [](int o) { fuzz_require(valid_output(o), "mixer row outside the model"); });
    QObject::connect(&worker, &WriteWorker::si_master_mute,
                     [](uchar m) { fuzz_require(m <= 1, "master mute neither on nor off"); });
    QObject::connect(&worker, &WriteWorker::si_error, [&device_answers](int e) {
        // Code 2 is the only error allowed, and it counts as a device answer just like si_dev_msg,
        // so the two together stay within the limit checked after the run.
        fuzz_require(e == 2, "error other than the model mismatch");
        ++device_answers;
    });
    QObject::connect(&worker, &WriteWorker::si_dev_msg, [&device_answers](const QString&) { ++device_answers; });
    QObject::connect(&worker, &WriteWorker::si_scene_saved, [&saved](bool ok) { saved.append(ok); });
}

void check_records()
{
    // The records are read while the device lock is held.
    DeviceLock hold;
    fuzz_require(channel_list.size() == output_count(), "records of another model");
    for (int o = 0; o < channel_list.size(); ++o)
        fuzz_require(valid_speaker_position(get_speaker_type(o)), "speaker position outside the table");
    fuzz_require(master_mute.load() <= 1, "master mute neither on nor off");
}

void check_scene_file(const FrameFuzzInput& in, const WriteWorker& worker, const QList<bool>& saved)
{
    fuzz_require(saved.size() <= 1, "one armed save announced twice");
    const QString path = scene_save_path.get();
    // Without a reported success no file may exist, whether the save was never armed or failed.
    if (saved.isEmpty() || !saved.first()) {
        fuzz_require(!QFile::exists(path), "a scene file written without success");
        return;
    }
    fuzz_require(!in.unwritable_target, "an unwritable scene file reported written");
    QFile file(path);
    fuzz_require(file.open(QIODevice::ReadOnly), "the written scene file is missing");
    const QByteArray bytes = file.readAll();
    // The expected size is the model header plus the scene data of the armed kind's scene count.
    fuzz_require(bytes.size() == worker.model_magic.size() + SceneCollector::scene_data_size(scene_count(in.save_type)),
                 "scene file of the wrong size");
    fuzz_require(bytes.startsWith(worker.model_magic), "scene file without the model header");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quiet_log();
    fuzz_require(scene_dir()->isValid(), "no temporary directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FrameFuzzInput in = FrameFuzzInput::decode(data, size);
    // The records are made fresh before the worker is built on them.
    fresh_device(in);
    WriteWorker worker;
    int frames = 0;
    int device_answers = 0;
    QList<bool> saved;
    watch_signals(worker, frames, device_answers, saved);
    // The signals are connected before arming, so everything emitted from the arming on is
    // counted.
    arm_scene_save(worker, in);
    worker.expect_device_info = in.expect_device_info;

    // A second parser fed the same pieces gives the reference payloads; they are compared with a
    // parser fed everything at once and with the si_Receive count.
    FrameParser in_pieces;
    QList<QByteArray> payloads;
    for (const QByteArray& piece : in.pieces) {
        worker.sl_receive_msg_HID(piece);
        // Each piece has to be handled completely, leaving no whole frame in the worker's buffer.
        fuzz_require(leaves_no_whole_frame(worker.receive_buffer.buffer()), "a whole frame left unparsed");
        in_pieces.append(piece);
        payloads.append(frames_of(in_pieces));
    }
    FrameParser at_once;
    at_once.append(in.stream());
    fuzz_require(frames_of(at_once) == payloads, "the frames depend on how the bytes were split");
    fuzz_require(frames == payloads.size(), "si_Receive not once per frame");
    // At most one device answer is allowed, and only when the input asked for the device
    // information.
    fuzz_require(device_answers <= (in.expect_device_info ? 1 : 0), "device information acted on unrequested");
    check_records();
    check_scene_file(in, worker, saved);
    // The records are released so that the next input starts from nothing.
    release_device_records();
    return 0;
}
