/*
 * Tests log_line and the Qt message handler log_message_handler. A line is the text, a blank and
 * the time as " (hh:mm:ss.zzz)". The handler writes debug and info lines to log.txt in the current
 * directory with CRLF endings, prints them to standard output followed by two CRLFs, and drops
 * warnings and criticals. Lines from three threads must arrive whole and in order. Output still
 * reaches standard output when log.txt cannot be opened. Standard output is captured by pointing
 * file descriptor 1 at a file.
 */
#include "LogMessageHandler.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kThreads = 3;
// Each thread logs 150 debug lines and 15 info lines (i = 0, 10, ..., 140), 165 in all.
constexpr int kLinesPerThread = 150;

// Points standard output at a file for as long as it lives.
class StdoutCapture {
public:
    explicit StdoutCapture(const QString& path)
    {
        // Flushing first sends anything already buffered to the old target, not into the capture
        // file.
        std::fflush(stdout);
        // Keeps a duplicate of the original descriptor so the destructor can restore it.
        saved_ = ::dup(STDOUT_FILENO);
        std::FILE* target = std::fopen(QFile::encodeName(path).constData(), "wb");
        ::dup2(::fileno(target), STDOUT_FILENO);
        // Closing the FILE releases only its own descriptor; descriptor 1 stays open on the file.
        std::fclose(target);
    }
    ~StdoutCapture()
    {
        // Flushing before restoring makes buffered output land in the capture file.
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void log_from_thread(int thread)
{
    for (int i = 0; i < kLinesPerThread; ++i) {
        qDebug().noquote() << QStringLiteral("thread %1 line %2").arg(thread).arg(i);
        // The message handler is expected to drop warnings and criticals, which the checks confirm
        // by looking for "dropped".
        qWarning("dropped warning %d", i);
        qCritical("dropped critical %d", i);
        if (i % 10 == 0)
            qInfo().noquote() << QStringLiteral("thread %1 info %2").arg(thread).arg(i);
    }
}

// Checks the format of every line and that every thread's lines arrive
// whole and in order; returns the number of lines, or -1.
int check_lines(const QByteArray& bytes, const QByteArray& line_end)
{
    // Captures thread digit, kind, index and time; minutes and seconds are limited to 00-59.
    static const QRegularExpression line_format(
        QStringLiteral("^thread (\\d) (line|info) (\\d+) \\((\\d\\d):([0-5]\\d):([0-5]\\d)\\.(\\d\\d\\d)\\)$"));
    // Strips the final line ending so splitting does not yield an empty last element; output
    // without a trailing ending counts as bad.
    if (!bytes.endsWith(line_end))
        return -1;
    const QString text = QString::fromLocal8Bit(bytes.left(bytes.size() - line_end.size()));
    std::vector<int> last_line(kThreads, -1);
    int count = 0;
    for (const QString& line : text.split(QString::fromLatin1(line_end))) {
        const QRegularExpressionMatch match = line_format.match(line);
        if (!match.hasMatch()) {
            qWarning().noquote() << "bad line:" << line;
            return -1;
        }
        const int thread = match.captured(1).toInt();
        // Only debug lines are checked for order, as info indices step by 10; both kinds are
        // counted.
        if (match.captured(2) == QLatin1String("line")) {
            const int index = match.captured(3).toInt();
            // Threads may interleave, but each thread's debug lines must appear as 0, 1, 2 and so
            // on.
            if (index != last_line[thread] + 1)
                return -1;
            last_line[thread] = index;
        }
        ++count;
    }
    return count;
}

} // namespace

class TestLogHandler : public QObject {
    Q_OBJECT
private slots:
    void line_has_text_blank_and_time();
    void three_threads_write_whole_lines();
    void unwritable_log_file_still_prints();
};

void TestLogHandler::line_has_text_blank_and_time()
{
    const QTime before = QTime::currentTime();
    const QString line = log_line(QStringLiteral("bCreate=============ZE_P_V1.67 true"));
    // The time part is exactly 12 characters, as in hh:mm:ss.zzz.
    const QRegularExpression format(QStringLiteral("^bCreate=============ZE_P_V1\\.67 true \\((.{12})\\)$"));
    const QRegularExpressionMatch match = format.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    const QTime at = QTime::fromString(match.captured(1), QStringLiteral("hh:mm:ss.zzz"));
    QVERIFY(at.isValid());
    QVERIFY(qAbs(before.msecsTo(at)) < 5000);
    // Placeholders in the text are not filled in.
    QVERIFY(log_line(QStringLiteral("%1 %2")).startsWith(QStringLiteral("%1 %2 (")));
}

void TestLogHandler::three_threads_write_whole_lines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    // The handler writes log.txt relative to the current directory, so the test works inside a
    // temporary one.
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString stdout_path = dir.filePath(QStringLiteral("stdout.txt"));
    {
        StdoutCapture capture(stdout_path);
        // The previous handler is restored before the capture ends.
        const QtMessageHandler old = qInstallMessageHandler(log_message_handler);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(log_from_thread, t);
        for (std::thread& thread : threads)
            thread.join();
        qInstallMessageHandler(old);
    }
    QDir::setCurrent(previous);

    // 3 * (150 + 150 / 10) = 495 lines.
    const int expected = kThreads * (kLinesPerThread + kLinesPerThread / 10);
    const QByteArray file = read_all(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(!file.contains("dropped"));
    QCOMPARE(file.count("\r\n"), expected);
    // Equal counts of CRLF and line feeds mean no line feed stands without its carriage return.
    QCOMPARE(file.count('\n'), expected); // no bare line feeds
    QCOMPARE(check_lines(file, "\r\n"), expected);

    const QByteArray printed = read_all(stdout_path);
    QVERIFY(!printed.contains("dropped"));
    // Each printed line is followed by two CRLFs, so the doubled ending serves as the separator.
    QCOMPARE(printed.count("\r\n\r\n"), expected);
    QCOMPARE(check_lines(printed, "\r\n\r\n"), expected);
}

void TestLogHandler::unwritable_log_file_still_prints()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A directory with the log's name makes opening log.txt as a file fail.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("log.txt"))); // cannot be opened as a file
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString stdout_path = dir.filePath(QStringLiteral("stdout.txt"));
    {
        StdoutCapture capture(stdout_path);
        // Called directly with an empty context; no handler is installed.
        log_message_handler(QtDebugMsg, QMessageLogContext(), QStringLiteral("still printed"));
    }
    QDir::setCurrent(previous);
    QVERIFY(read_all(stdout_path).startsWith("still printed ("));
}

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_log_handler.moc"
