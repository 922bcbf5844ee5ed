// Writes the seed corpora of the fuzz targets: frames the simulated device
// sends (a read-back in serial pieces and as HID reports, scene answers, a
// model mismatch), the announcements it does not simulate built from their
// layouts, damaged streams, settings files as the program writes them, scene
// files of each model and kind holding the simulated device's scenes, and
// small firmware images.
//   make_fuzz_seeds <corpus directory>

#include "DeviceCommands.h"
#include "DeviceGlobals.h"
#include "FrameCodec.h"
#include "FrameFuzzInput.h"
#include "FrameParser.h"
#include "SceneFileRules.h"
#include "SceneFuzzInput.h"
#include "SettingsFile.h"
#include "SimDevice.h"
#include "SimReadBackResponder.h"
#include "SimState.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>
#include <cstdio>

namespace {

// Size in bytes of each piece the serial read-back stream is cut into, so frames straddle piece
// boundaries; a 20-byte stream becomes pieces of 7, 7 and 6 bytes.
constexpr int kSerialPiece = 7;
// Block and step of the final scene answer; scene_save asks for step 3 and step 4 of block 20, the
// answer before the last and the last.
constexpr int kLastSceneBlock = 20;
constexpr int kLastSceneStep = 4;
// Scene number given to scene_save for the whole-device seed.
constexpr int kLastWholeScene = 6;

// Turns hex digit text into raw bytes; every request and device payload below is written this way.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Cuts a raw stream into frames with FrameParser and re-encodes each parsed payload as a device
// frame, giving one complete frame per list element. The loop keeps going while a step sets again,
// even when that step produced no frame, and returns once a step clears it.
QList<QByteArray> frames_in(const QByteArray& stream)
{
    FrameParser parser;
    parser.append(stream);
    QList<QByteArray> frames;
    for (;;) {
        const FrameParser::Step step = parser.parse_frame();
        if (step.frame)
            frames << FrameCodec::device_frame(step.payload);
        if (!step.again)
            return frames;
    }
}

// The device's answer frames to one request payload.
QList<QByteArray> ask(SimDevice& device, const QByteArray& request)
{
    // The request is wrapped as a host frame before the simulated device gets it, and its whole
    // reply stream is split back into frames.
    return frames_in(device.receive(FrameCodec::host_frame(request)));
}

// The six-byte template gets scene, block and step written at bytes 1, 3 and 5; each is cast to
// char, so values above 255 wrap. Scene 6, block 20, step 4 sets those bytes to 0x06, 0x14 and
// 0x04.
QByteArray scene_request(int scene, int block, int step)
{
    QByteArray r = hex("510000000000");
    r[1] = static_cast<char>(scene);
    r[3] = static_cast<char>(block);
    r[5] = static_cast<char>(step);
    return r;
}

// The first and the last of a list, or the list when it is that short.
QList<QByteArray> ends_of(const QList<QByteArray>& list)
{
    // Lists of zero, one or two elements come back unchanged; a list of five gives its elements 0
    // and 4.
    return list.size() <= 2 ? list : QList<QByteArray>{list.first(), list.last()};
}

// The last piece may be shorter than size and an empty stream gives no pieces; size must be above
// zero or the loop never advances.
QList<QByteArray> in_pieces(const QByteArray& stream, int size)
{
    QList<QByteArray> pieces;
    for (int at = 0; at < stream.size(); at += size)
        pieces << stream.mid(at, size);
    return pieces;
}

QByteArray joined(const QList<QByteArray>& frames)
{
    QByteArray out;
    for (const QByteArray& f : frames)
        out += f;
    return out;
}

// Pads the frame with zero bytes up to kHidInputReportSize; qMax keeps the pad count at zero for a
// frame already that long, which is returned unchanged.
QByteArray hid_report(const QByteArray& frame)
{
    return frame + QByteArray(qMax(0, FrameCodec::kHidInputReportSize - frame.size()), '\0');
}

// A short read-back: heartbeat, device information, the first and last
// output, the system reply, the sources, rows and bands of the first and
// last output and the ends of the steps.
QList<QByteArray> short_read_back(SimDevice& device)
{
    // Each answer must hold at least one frame, as last() and first() below need; a mixer answer
    // of one frame would appear twice.
    QList<QByteArray> frames = ask(device, hex("4002"));
    frames << ask(device, hex("F000FFFF"));
    const QList<QByteArray> outputs = ask(device, hex("F001F1FF"));
    // The last frame is set apart before ends_of, so it is always kept; with 12 output frames,
    // mid(0, 11) gives frames 0 and 10, then frame 11 follows.
    frames << ends_of(outputs.mid(0, outputs.size() - 1)) << outputs.last();
    const QList<QByteArray> mixer = ask(device, hex("F002FFFF"));
    // The first and last mixer frames are always kept, and only the ends of the frames between
    // them.
    frames << mixer.first() << ends_of(mixer.mid(1, mixer.size() - 2)) << mixer.last();
    const QList<QByteArray> eq = ask(device, hex("F003F1A0"));
    frames << ends_of(eq.mid(0, eq.size() - 1)) << eq.last();
    return frames;
}

// Fields not set here keep their FrameFuzzInput defaults.
FrameFuzzInput input_for(int model, const QList<QByteArray>& pieces)
{
    FrameFuzzInput in;
    in.model = model;
    in.pieces = pieces;
    return in;
}

// A read-back asks for the device information first.
FrameFuzzInput read_back_input(int model, const QList<QByteArray>& pieces)
{
    FrameFuzzInput in = input_for(model, pieces);
    in.expect_device_info = true;
    return in;
}

// Decodes the payload and wraps it in the frame format the device sends.
QByteArray device_frame(const char* payload_hex) { return FrameCodec::device_frame(hex(payload_hex)); }

// Messages the simulated device never sends, from their layouts.
QList<QByteArray> announcements()
{
    // Builds a payload from a prefix, text encoded with Qt's GB-2312 codec and a terminating zero
    // byte.
    QByteArray name = hex("4503");
    name += QTextCodec::codecForName("GB-2312")->fromUnicode(QStringLiteral("预设三"));
    name += '\0';
    // All but the last entry go through the device frame encoder; the last is raw bytes as they
    // stand.
    return {device_frame("01F03C00FFFFFFFFFFFFFFFFFFFFFF40"), device_frame("02F04200FFFFFFFFFFFFFFFFFFFFFF80"),
            device_frame("01F1FFFFFFFFFFFFFFFFFFFFFFFFFFFF"), device_frame("0102420504D20064030A0FA004000106"),
            device_frame("23010002"), device_frame("230101BB"), device_frame("23020120"), device_frame("23030005"),
            device_frame("4800" "32"), device_frame("4801" "64"), FrameCodec::device_frame(name),
            device_frame("450500"), device_frame("53020003"), device_frame("44030201"),
            device_frame("10F0FF06"), device_frame("1007FFFF"), device_frame("2003500064089950"),
            device_frame("F0030000"), device_frame("7F"), QByteArray::fromHex("55880000")};
}

// Junk, a bad checksum, a LEN beyond the bytes and a header cut in two.
QList<QByteArray> damaged()
{
    // A valid frame whose last byte is flipped by XOR with 0x5A, a non-zero value, so that byte
    // always changes.
    QByteArray bad = device_frame("41010001");
    bad[bad.size() - 1] = static_cast<char>(bad[bad.size() - 1] ^ 0x5A);
    // The corrupted frame is followed by a valid one, so the parser meets a good frame after a bad
    // one.
    return {hex("000055"), hex("88024102") + hex("4500"), bad + device_frame("F002FFFF"), hex("55"),
            hex("8806F0"), hex("0200FFFF"), hex("5588FF01020304")};
}

// Each call builds its own model-1 device, so the answers depend only on scene, block and step.
FrameFuzzInput scene_save(int type, int scene, int missing, bool unwritable)
{
    SimDevice device(1);
    SimReadBackResponder::install(device);
    FrameFuzzInput in;
    in.model = 1;
    in.save_type = type;
    in.missing_answers = missing;
    in.unwritable_target = unwritable;
    // A duplicate of the answer before the last, then the last two.
    const QByteArray before = joined(ask(device, scene_request(scene, kLastSceneBlock, kLastSceneStep - 1)));
    const QByteArray last = joined(ask(device, scene_request(scene, kLastSceneBlock, kLastSceneStep)));
    // scene_save(2, 6, 2, false) gives pieces {before, before, last}; any missing of 1 or less
    // gives {last} alone.
    in.pieces = missing > 1 ? QList<QByteArray>{before, before, last} : QList<QByteArray>{last};
    return in;
}

QList<QPair<QString, FrameFuzzInput>> frame_seeds()
{
    QList<QPair<QString, FrameFuzzInput>> seeds;
    // One serial seed per model: that model's short read-back joined into one stream and cut into
    // 7-byte pieces.
    for (int model = 0; model < FrameFuzzInput::kModelCount; ++model) {
        SimDevice device(model);
        SimReadBackResponder::install(device);
        seeds << qMakePair(QString("readback_serial_m%1").arg(model),
                           read_back_input(model, in_pieces(joined(short_read_back(device)), kSerialPiece)));
    }
    SimDevice hid(2);
    // The responder options are changed after install but before the read-back, so the frames
    // collected below are built with them.
    auto options = SimReadBackResponder::install(hid);
    options->output_type = 0x02;
    options->mixer_type = 0x10;
    options->band_pairs = true;
    QList<QByteArray> reports;
    for (const QByteArray& frame : short_read_back(hid))
        reports << hid_report(frame);
    seeds << qMakePair(QString("readback_hid_pairs_m2"), read_back_input(2, reports));

    // The model-0 device runs with the other_model fault, and only its answer to the device
    // information request is kept, with that answer expected.
    FrameFuzzInput mismatch = input_for(0, {});
    SimDevice other(0);
    SimReadBackResponder::install(other);
    SimFaults faults;
    faults.other_model = true;
    other.set_faults(faults);
    mismatch.pieces = ask(other, hex("F000FFFF"));
    mismatch.expect_device_info = true;
    seeds << qMakePair(QString("device_info_other_model"), mismatch);

    // A single hand-written output frame, with lr_link set on the input.
    FrameFuzzInput linked = input_for(0, {device_frame("0102FFFFFFFF00960401FFFFFFFFFF3F")});
    linked.lr_link = true;
    seeds << qMakePair(QString("linked_output"), linked);
    // Announcements are joined and cut into 11-byte pieces rather than kSerialPiece.
    seeds << qMakePair(QString("announcements"), input_for(1, in_pieces(joined(announcements()), 11)));
    seeds << qMakePair(QString("damaged"), input_for(0, damaged()));
    seeds << qMakePair(QString("scene_local_last"), scene_save(1, 0, 1, false));
    seeds << qMakePair(QString("scene_whole_last_two"), scene_save(2, kLastWholeScene, 2, false));
    seeds << qMakePair(QString("scene_local_unwritable"), scene_save(1, 0, 1, true));
    return seeds;
}

QList<QPair<QString, QByteArray>> settings_seeds()
{
    QList<QPair<QString, QByteArray>> seeds;
    // Sets all five path globals, the language and the link type, then composes the text; the
    // globals keep these values after each call.
    const auto composed = [](const QString& path, int language, int link) {
        for (Guarded<QString>* g : {&last_ota_path, &last_load_local_path, &last_load_whole_path,
                                    &last_save_local_path, &last_save_whole_path})
            *g = path;
        ui_language = language;
        link_type = link;
        return SettingsFile::compose_from_globals();
    };
    seeds << qMakePair(QString("defaults"), composed("C:/", 0, 1));
    seeds << qMakePair(QString("english_hid"), composed("D:/tuning/car", 1, 2));
    seeds << qMakePair(QString("traditional_utf8_paths"), composed(QStringLiteral("E:/調音/場景"), 2, 1));
    // The path holds ';', the field separator, and a CR LF, a NUL byte and more text follow the
    // composed fields.
    seeds << qMakePair(QString("line_break_and_nul"), composed("C:/x;y", 0, 2) + "\r\n" + QByteArray(1, '\0') + "::9");
    // Hand-written text with one named field, empty fields and a line break followed by a stray
    // character.
    seeds << qMakePair(QString("fields_missing"), QByteArray("otaFileName::C:/a.bin;;\r\nx"));
    return seeds;
}

// The path is stored as UTF-8 bytes, so non-ASCII paths keep their characters.
SceneFuzzInput scene_input(int model, bool whole, const QString& path, const QByteArray& bytes)
{
    SceneFuzzInput in;
    in.model = model;
    in.whole = whole;
    in.path = path.toUtf8();
    in.bytes = bytes;
    return in;
}

// A single-scene file whole as saved; a whole-device file as its header and
// first scene, extended to its seven scenes and some bytes beyond them.
QList<QPair<QString, QByteArray>> scene_file_seeds()
{
    constexpr int kBytesPastWhole = 7;
    const char* const folder = "D:/tuning/";
    QList<QPair<QString, QByteArray>> seeds;
    for (int model = 0; model < SceneFuzzInput::kModelCount; ++model) {
        // The model's magic followed by its initial scene: a single-scene file as saved.
        const QByteArray file = DeviceCommands::model_magic(model) + SimState::initial_scene(model);
        const QString name = QString("%1car_%2").arg(folder).arg(model);
        seeds << qMakePair(QString("local_m%1").arg(model),
                           scene_input(model, false, name + ".zess", file).encode());
        // The same bytes as a whole-device file, extended by the input and followed by 7 extra
        // bytes.
        SceneFuzzInput whole = scene_input(model, true, name + ".zeas", file);
        whole.extend = true;
        whole.extra = kBytesPastWhole;
        seeds << qMakePair(QString("whole_m%1").arg(model), whole.encode());
    }
    // A model-0 input holding a model-1 scene with header set to 1.
    SceneFuzzInput other = scene_input(0, false, QStringLiteral("E:/調音/PL412_場景"), SimState::initial_scene(1));
    other.header = 1;
    seeds << qMakePair(QString("local_other_model"), other.encode());
    // Model 2's magic and only the first kBlockSize bytes of its scene, under an upper-case
    // extension.
    const QByteArray short_file = DeviceCommands::model_magic(2) + SimState::initial_scene(2).left(SceneFileRules::kBlockSize);
    seeds << qMakePair(QString("whole_short"), scene_input(2, true, "x.ZEAS", short_file).encode());
    return seeds;
}

// Empty, one byte, exactly one block, a partial last block.
QList<QPair<QString, QByteArray>> firmware_seeds()
{
    // The image holds two full blocks and 44 more bytes, each byte (i * 29 + 7) cut to a char: 7
    // at i = 0, 36 at i = 1, and 268 at i = 9, which wraps to 12.
    QByteArray image;
    for (int i = 0; i < 2 * DeviceCommands::kFirmwareBlockSize + 44; ++i)
        image.append(static_cast<char>(i * 29 + 7));
    return {qMakePair(QString("empty"), QByteArray()), qMakePair(QString("one_byte"), QByteArray(1, char(0xFF))),
            qMakePair(QString("one_block"), image.left(DeviceCommands::kFirmwareBlockSize)),
            qMakePair(QString("partial_last_block"), image)};
}

// True only when the file opens and every byte is written.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted; otherwise the usage goes to stderr and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    bool written = corpus.mkpath("frames") && corpus.mkpath("settings") && corpus.mkpath("scene_file")
        && corpus.mkpath("firmware");
    // Once written is false, && skips later write calls, so nothing more is written after the
    // first failure; frame seeds are encoded before writing.
    for (const auto& seed : frame_seeds())
        written = written && write(corpus.filePath("frames/" + seed.first), seed.second.encode());
    for (const auto& seed : settings_seeds())
        written = written && write(corpus.filePath("settings/" + seed.first), seed.second);
    for (const auto& seed : scene_file_seeds())
        written = written && write(corpus.filePath("scene_file/" + seed.first), seed.second);
    for (const auto& seed : firmware_seeds())
        written = written && write(corpus.filePath("firmware/" + seed.first), seed.second);
    // Exit code 1 means a folder or seed file could not be made.
    if (!written) {
        std::fprintf(stderr, "cannot write the corpus under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
