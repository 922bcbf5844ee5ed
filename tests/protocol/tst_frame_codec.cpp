/*
 * Tests the frame codec, the stream parser and the reply dispatcher against fixed byte vectors,
 * captured log lines and randomly built streams. Fixed rows check host frames (AA 88 header) and
 * device frames (55 88 header) byte for byte, the rejection of oversized payloads, hex dumps and
 * the split of a frame into HID chunks and 65-byte output reports. Parser rows go through
 * run_parser, which feeds chunks to one FrameParser and drains it after each chunk, so each row
 * yields the payloads found and the bytes left buffered. LogCapture swaps in a message handler for
 * its lifetime so parser log lines can be checked.
 */
#include "FrameCodec.h"
#include "FrameDispatcher.h"
#include "FrameParser.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// fromHex skips characters that are not hex digits, so input containing spaces still decodes.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Target list for capture; while it is null, incoming messages are dropped.
QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    if (captured)
        captured->append(msg);
}

// Redirects every Qt log message into lines from construction to destruction, then reinstalls the
// handler that was active before. A second LogCapture built while one is alive takes over the
// global pointer, so only the newest one collects lines.
struct LogCapture {
    QStringList lines;
    QtMessageHandler previous;
    LogCapture() { captured = &lines; previous = qInstallMessageHandler(capture); }
    ~LogCapture() { qInstallMessageHandler(previous); captured = nullptr; }
    // Used to check that a message with a given prefix appears exactly once.
    int count_starting(const QString& prefix) const
    {
        int n = 0;
        for (const QString& l : lines)
            n += l.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

// Result of one parser run: payloads in the order they were found, plus the bytes still buffered
// at the end.
struct Outcome {
    QList<QByteArray> payloads;
    QByteArray residue;
};

// Feeds the chunks one by one and runs the parser after each, as the
// receive slots do.
Outcome run_parser(const QList<QByteArray>& chunks)
{
    FrameParser parser;
    Outcome out;
    for (const QByteArray& chunk : chunks) {
        parser.append(chunk);
        for (;;) {
            // One call handles at most one frame; again asks for another call on the same buffer,
            // so a chunk holding two frames is drained before the next chunk is appended.
            FrameParser::Step step = parser.parse_frame();
            if (step.frame)
                out.payloads.append(step.payload);
            if (!step.again)
                break;
        }
    }
    out.residue = parser.buffer();
    return out;
}

// Draws bytes until n are kept; with allow_55 false every 0x55 draw is discarded, so the result
// can never start a device header. An n of 0 returns an empty array.
QByteArray random_bytes(QRandomGenerator& rng, int n, bool allow_55)
{
    QByteArray b;
    while (b.size() < n) {
        const char c = static_cast<char>(rng.bounded(256));
        if (allow_55 || static_cast<uint8_t>(c) != 0x55)
            b.append(c);
    }
    return b;
}

} // namespace

class TestFrameCodec : public QObject {
    Q_OBJECT

private slots:
    void host_frames_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        // Expected frames are header, LEN, payload and a checksum equal to LEN plus the payload
        // bytes modulo 256: 02+40+02 gives 44 here, and in "checksum wraps" 03+FF+FF+01 = 0x202
        // keeps 02.
        QTest::newRow("heartbeat") << hex("4002") << hex("aa8802400244");
        QTest::newRow("device info request") << hex("f000ffff") << hex("aa8804f000fffff2");
        QTest::newRow("empty payload") << QByteArray() << hex("aa880000");
        QTest::newRow("checksum wraps") << hex("ffff01") << hex("aa8803ffff0102");
    }
    void host_frames()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        QCOMPARE(FrameCodec::host_frame(payload), frame);
        // Device frames differ from host frames only in the first header byte.
        QByteArray device = frame;
        device[0] = char(0x55);
        QCOMPARE(FrameCodec::device_frame(payload), device);
    }

    void oversized_payload_is_not_framed()
    {
        // LEN is one byte, so 255 is the largest payload; 255 bytes plus three header and LEN
        // bytes plus the checksum give 259.
        QVERIFY(FrameCodec::host_frame(QByteArray(256, 'x')).isEmpty());
        QCOMPARE(FrameCodec::host_frame(QByteArray(255, 'x')).size(), 259);
    }

    void dumps()
    {
        // hex_dump writes uppercase pairs, each followed by a space; hex_plain writes lowercase
        // with no separators.
        QCOMPARE(FrameCodec::hex_dump(hex("55880a")), QStringLiteral("55 88 0A "));
        QCOMPARE(FrameCodec::hex_dump(QByteArray()), QString());
        QCOMPARE(FrameCodec::hex_plain(hex("AA8802")), QStringLiteral("aa8802"));
    }

    void parser_cases_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<QByteArray>("residue");
        QTest::newRow("one frame") << QList<QByteArray>{hex("558802410043")} << QList<QByteArray>{hex("4100")} << QByteArray();
        QTest::newRow("junk prefix") << QList<QByteArray>{hex("0000558802410043")} << QList<QByteArray>{hex("4100")} << QByteArray();
        QTest::newRow("LEN 0") << QList<QByteArray>{hex("55880000")} << QList<QByteArray>{QByteArray()} << QByteArray();
        // LEN 01, payload 77, checksum 78; the parser yields payloads whatever their type byte.
        QTest::newRow("unknown type consumed") << QList<QByteArray>{hex("558801777 8").replace(' ', "")} << QList<QByteArray>{hex("77")} << QByteArray();
        // The first frame carries checksum 44 where 02+41+00 gives 43, so only the second frame
        // comes out.
        QTest::newRow("bad then good checksum")
            << QList<QByteArray>{hex("558802410044") + hex("558802410043")} << QList<QByteArray>{hex("4100")} << QByteArray();
        QTest::newRow("split in three")
            << QList<QByteArray>{hex("55"), hex("8802"), hex("410043")} << QList<QByteArray>{hex("4100")} << QByteArray();
        // Header and LEN without payload and checksum stay buffered untouched.
        QTest::newRow("header and LEN only wait") << QList<QByteArray>{hex("558802")} << QList<QByteArray>{} << hex("558802");
        QTest::newRow("incomplete frame waits")
            << QList<QByteArray>{hex("5588044100")} << QList<QByteArray>{} << hex("5588044100");
        // The trailing 55 88 may begin a frame, so it is kept as residue.
        QTest::newRow("two frames, residue")
            << QList<QByteArray>{hex("558802410043558800005588")} << QList<QByteArray>{hex("4100"), QByteArray()} << hex("5588");
        // Without any header the parser keeps only the last three bytes, since they could still
        // begin one.
        QTest::newRow("junk only keeps the last three")
            << QList<QByteArray>{hex("0102030405060708")} << QList<QByteArray>{} << hex("060708");
        // A false header announcing 0xF0 bytes: the frames behind it come out
        // once enough bytes arrived for its checksum to fail.
        QTest::newRow("false header with long LEN")
            << QList<QByteArray>{hex("5588f0"), hex("558802410043"), QByteArray(240, '\0'), hex("558802410043")}
            << QList<QByteArray>{hex("4100"), hex("4100")} << QByteArray();
        // 5588ff01 announces 255 payload bytes; too few have arrived, so every byte stays
        // buffered.
        QTest::newRow("false header at the end keeps waiting")
            << QList<QByteArray>{hex("558802410043") + hex("5588ff01")} << QList<QByteArray>{hex("4100")} << hex("5588ff01");
    }
    void parser_cases()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(QByteArray, residue);
        const Outcome out = run_parser(chunks);
        QCOMPARE(out.payloads, payloads);
        QCOMPARE(out.residue, residue);
    }

    void parser_log_lines()
    {
        LogCapture log;
        run_parser({hex("0000558802410043")});
        // The junk prefix appears in the whole-buffer line, but the frame line appears only once,
        // after the two junk bytes are gone.
        QCOMPARE(log.count_starting(" parsing_packet_Process:  "), 1);
        QVERIFY(log.lines.contains(QStringLiteral(" parsing_packet_Process:  55 88 02 41 00 43 ")));
        QVERIFY(log.lines.contains(QStringLiteral(" parsing_packet:  00 00 55 88 02 41 00 43 ")));
        QVERIFY(log.lines.contains(QStringLiteral(" data_msg:  55 88 02 41 00 43 ")));
        QVERIFY(log.lines.contains(QStringLiteral(" data_msg_type:  41 00 ")));

        // bad takes over from log, so the lines below are collected only in bad.lines.
        LogCapture bad;
        run_parser({hex("5588024100440102")});
        // The test expects the whole buffer to be logged first, then 44 01 02 as the bytes that
        // remain under the _Process name.
        QVERIFY(bad.lines.contains(QStringLiteral(" checksum_error:  55 88 02 41 00 44 01 02 ")));
        QVERIFY(bad.lines.contains(QStringLiteral(" checksum_error_Process:  44 01 02 ")));
    }

    // Valid frames mixed with junk and corrupted frames, fed byte by byte, in
    // random chunks and as zero-padded 64-byte reports: exactly the valid
    // frames come out, in order. Junk and corrupted frames carry no 0x55
    // beyond their own header, so they cannot hide a false frame whose
    // checksum happens to match.
    void random_stream_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u}) {
            QTest::addRow("bytes seed %u", seed) << 0 << seed;
            QTest::addRow("chunks seed %u", seed) << 1 << seed;
            QTest::addRow("reports seed %u", seed) << 2 << seed;
        }
    }
    void random_stream()
    {
        QFETCH(int, mode);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        QList<QByteArray> items;
        QList<QByteArray> expected;
        for (int i = 0; i < 300; ++i) {
            // Kinds 0–5 (six in ten) give a valid frame, 6–7 junk, and 8–9 a corrupted frame.
            const int kind = rng.bounded(10);
            if (kind < 6) {
                // The length runs from 0 to 79 because the upper bound is exclusive; the payload
                // may contain 0x55, and expected records each payload in stream order.
                const QByteArray payload = random_bytes(rng, rng.bounded(0, 80), true);
                expected.append(payload);
                items.append(FrameCodec::device_frame(payload));
            } else if (kind < 8) {
                items.append(random_bytes(rng, rng.bounded(1, 20), false));
            } else {
                QByteArray broken = FrameCodec::device_frame(random_bytes(rng, rng.bounded(1, 40), false));
                const int last = broken.size() - 1;
                // The checksum byte is redrawn until it is neither 0x55 nor the correct checksum,
                // which is recomputed by framing the payload again (bytes 3 up to the one before
                // last).
                do {
                    broken[last] = static_cast<char>(rng.bounded(256));
                } while (static_cast<uint8_t>(broken[last]) == 0x55
                         || broken[last] == FrameCodec::device_frame(broken.mid(3, broken.size() - 4)).back());
                items.append(broken);
            }
        }

        QList<QByteArray> chunks;
        const QByteArray stream = items.join();
        if (mode == 0) {
            for (char c : stream)
                chunks.append(QByteArray(1, c));
        } else if (mode == 1) {
            for (int pos = 0; pos < stream.size();) {
                // Chunk sizes run from 1 to 99; the final mid may return fewer bytes.
                const int n = rng.bounded(1, 100);
                chunks.append(stream.mid(pos, n));
                pos += n;
            }
        } else {
            // The device fills each 64-byte report with the stream and pads
            // with zeros only where an item ends.
            QByteArray report;
            for (const QByteArray& item : items) {
                // The current report is zero-padded and flushed when the next item would overflow
                // it, unless the report is empty or the item exceeds one report, which then simply
                // continues across reports. Example: 50 buffered bytes plus a 20-byte item flush
                // 50 bytes followed by 14 zeros.
                if (report.size() + item.size() > FrameCodec::kHidInputReportSize && !report.isEmpty()
                    && item.size() <= FrameCodec::kHidInputReportSize) {
                    chunks.append(report.leftJustified(FrameCodec::kHidInputReportSize, '\0'));
                    report.clear();
                }
                report.append(item);
                // Full 64-byte reports are emitted as they fill, so a long item spans several
                // reports.
                while (report.size() >= FrameCodec::kHidInputReportSize) {
                    chunks.append(report.left(FrameCodec::kHidInputReportSize));
                    report.remove(0, FrameCodec::kHidInputReportSize);
                }
            }
            if (!report.isEmpty())
                chunks.append(report.leftJustified(FrameCodec::kHidInputReportSize, '\0'));
        }
        // The padding zeros act as junk between frames, so exactly the expected payloads must come
        // out.
        QCOMPARE(run_parser(chunks).payloads, expected);
    }

    void hid_chunks_data()
    {
        QTest::addColumn<int>("frame_size");
        QTest::addColumn<QList<int>>("chunk_sizes");
        // The first byte of each chunk is its data length, at most 63: 137 bytes give 63, 63 and
        // 11, and an empty frame gives no chunks.
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("62") << 62 << QList<int>{62};
        QTest::newRow("63") << 63 << QList<int>{63};
        QTest::newRow("64") << 64 << QList<int>{63, 1};
        QTest::newRow("65") << 65 << QList<int>{63, 2};
        QTest::newRow("126") << 126 << QList<int>{63, 63};
        QTest::newRow("127") << 127 << QList<int>{63, 63, 1};
        QTest::newRow("firmware block") << 137 << QList<int>{63, 63, 11};
        QTest::newRow("empty") << 0 << QList<int>{};
    }
    void hid_chunks()
    {
        QFETCH(int, frame_size);
        QFETCH(QList<int>, chunk_sizes);
        QByteArray frame;
        // Bytes count up from 1, so a misplaced or dropped byte changes the rejoined frame.
        for (int i = 0; i < frame_size; ++i)
            frame.append(static_cast<char>(i + 1));
        const QList<QByteArray> chunks = FrameCodec::hid_chunks(frame);
        QCOMPARE(chunks.size(), chunk_sizes.size());
        QByteArray rejoined;
        for (int i = 0; i < chunks.size(); ++i) {
            QCOMPARE(int(static_cast<uint8_t>(chunks[i][0])), chunk_sizes[i]);
            QCOMPARE(chunks[i].size(), chunk_sizes[i] + 1);
            rejoined.append(chunks[i].mid(1));
            // An output report is a zero byte, then the chunk, then zeros up to 65 bytes.
            const QByteArray report = FrameCodec::hid_output_report(chunks[i]);
            QCOMPARE(report.size(), 65);
            QCOMPARE(report[0], '\0');
            QCOMPARE(report.mid(1, chunks[i].size()), chunks[i]);
            QCOMPARE(report.mid(1 + chunks[i].size()), QByteArray(64 - chunks[i].size(), '\0'));
        }
        QCOMPARE(rejoined, frame);
    }

    void dispatch_table()
    {
        FrameDispatcher d;
        QByteArray seen;
        // set_handler takes a type, a minimum body length and a callback; dispatch strips the type
        // byte and passes the rest to the callback.
        QVERIFY(d.set_handler(0x41, 2, [&](const QByteArray& body) { seen = body; }));
        // Registration is refused for a type that is_reply_type rejects.
        QVERIFY(!d.set_handler(0x40, 0, [](const QByteArray&) {}));  // a host-only type
        QCOMPARE(d.dispatch(hex("41aabb")), FrameDispatcher::Result::Handled);
        QCOMPARE(seen, hex("aabb"));
        // A one-byte body is below the minimum of two registered for 0x41.
        QCOMPARE(d.dispatch(hex("41aa")), FrameDispatcher::Result::TooShort);
        QCOMPARE(d.dispatch(hex("70")), FrameDispatcher::Result::NoHandler);
        // An empty payload has no type byte and is reported as NoHandler.
        QCOMPARE(d.dispatch(QByteArray()), FrameDispatcher::Result::NoHandler);
        for (int t : {0x01, 0x02, 0x10, 0x11, 0x20, 0x23, 0x41, 0x42, 0x44, 0x45, 0x48, 0x50, 0x53, 0x70, 0xF0})
            QVERIFY(FrameDispatcher::is_reply_type(uint8_t(t)));
        int reply_types = 0;
        for (int t = 0; t < 256; ++t)
            reply_types += FrameDispatcher::is_reply_type(uint8_t(t)) ? 1 : 0;
        // Exactly the 15 types listed above count as reply types.
        QCOMPARE(reply_types, 15);
    }
};

QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_frame_codec.moc"
