/*
 * Checks the application's single-instance guard from outside by starting its executable as child
 * processes. Each child runs in a fresh temporary working directory, and the test reads the
 * log.txt the children write there. A second start while one instance runs must exit with code 0
 * after printing and logging a refusal. A start after a SIGKILLed instance has left its shared
 * memory segment behind must run normally. init removes any leftover segment and makes the
 * directory, and cleanup kills the children still running and removes the segment again, so
 * neither test sees the other's state.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>

namespace {

// Key of the shared memory segment; the test only works if the application uses this same key.
const char* const kSegmentKey = "TAVROObject";
// Log line prefixes written on a successful start and on a refused start; each is followed by a
// space and the time.
const QString kCreated = QStringLiteral("create shared memory success======");
const QString kRefused = QStringLiteral("An instance has already been running======");
// Generous bound for a child to start, log or exit.
constexpr int kStartTimeoutMs = 30000;

// A segment left behind (by a killed instance) is removed by attaching and
// detaching as its last user.
void remove_left_segment()
{
    // attach() succeeds only when a segment with this key already exists, so nothing is created
    // here when none is left.
    QSharedMemory segment(QString::fromLatin1(kSegmentKey));
    if (segment.attach())
        segment.detach();
}

// Looks for the segment without attaching to it (a detach would remove it).
bool segment_exists()
{
    const QSharedMemory segment(QString::fromLatin1(kSegmentKey));
    // Builds the System V key with ftok from the native key's file path and project id 'Q'. shmget
    // with size 0 and no flags then only looks up an existing segment: it creates nothing and
    // attaches nothing. A -1 from either call counts as no segment.
    const key_t key = ::ftok(QFile::encodeName(segment.nativeKey()).constData(), 'Q');
    return key != -1 && ::shmget(key, 0, 0) != -1;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void second_start_exits_with_its_log_line();
    void start_after_a_killed_instance_runs();

private:
    std::unique_ptr<QProcess> start_instance();
    QStringList log_lines() const;
    // Rereads and splits the whole log on every call, so it can be polled inside QTRY_* macros
    // while the children keep writing.
    int count_lines(const QString& text) const { return log_lines().filter(text).size(); }

    // Remade in each init, so every test starts with an empty directory and no log.txt.
    std::unique_ptr<QTemporaryDir> dir_;
    // Children that must outlive the test body; cleanup kills whichever of them are still running,
    // even after a failed check.
    std::vector<std::unique_ptr<QProcess>> running_;
};

void TestSingleInstance::init()
{
    remove_left_segment();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSingleInstance::cleanup()
{
    // Only processes still running are killed, and waitForFinished makes sure they are gone before
    // their segment is removed.
    for (auto& process : running_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    running_.clear();
    remove_left_segment();
}

std::unique_ptr<QProcess> TestSingleInstance::start_instance()
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(dir_->path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI executable start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Leak reports are turned off only when the caller has not set ASAN_OPTIONS, so options given
    // from outside are kept.
    if (!environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process->setProcessEnvironment(environment);
    // TAVRO_EXECUTABLE is a string macro supplied by the build. The process is started without
    // arguments and is returned without waiting for it.
    process->start(QStringLiteral(TAVRO_EXECUTABLE), QStringList());
    return process;
}

QStringList TestSingleInstance::log_lines() const
{
    QFile file(QDir(dir_->path()).filePath(QStringLiteral("log.txt")));
    // A log that does not exist yet reads as no lines, so count_lines returns 0 until the first
    // instance writes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The log uses CRLF line ends with blank lines between entries. For example "a\r\n\r\nb\r\n"
    // splits into a, "", b, "" and keeps a and b once the empty entries are removed.
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

void TestSingleInstance::second_start_exits_with_its_log_line()
{
    running_.push_back(start_instance());
    // Waits until the first instance has logged its creation, so the second start is certain to
    // find the segment already there.
    QTRY_COMPARE_WITH_TIMEOUT(count_lines(kCreated), 1, kStartTimeoutMs);

    std::unique_ptr<QProcess> second = start_instance();
    QVERIFY(second->waitForFinished(kStartTimeoutMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    // Matches a time such as " (12:34:56.789)" that follows each printed and logged line.
    const QString time = QStringLiteral(" \\(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\)");
    // Standard output of the refused start must be exactly these two lines, each followed by a
    // blank line, with nothing else before or after.
    const QRegularExpression printed(QStringLiteral("^bCreate=============ZE_P_V1\\.67 false%1\\r\\n\\r\\n"
                                                    "An instance has already been running======%1\\r\\n\\r\\n$")
                                         .arg(time));
    const QString out = QString::fromLocal8Bit(second->readAllStandardOutput());
    QVERIFY2(printed.match(out).hasMatch(), qPrintable(out));

    const QStringList lines = log_lines();
    // Both instances append to the same log.txt in the shared working directory: two lines from
    // the first start, then two from the refused one.
    QCOMPARE(lines.size(), 4);
    // The first instance logs "true" on this line and the refused one logs "false".
    QVERIFY(QRegularExpression(QStringLiteral("^bCreate=============ZE_P_V1\\.67 true%1$").arg(time)).match(lines[0]).hasMatch());
    QVERIFY(lines[1].startsWith(kCreated + ' '));
    QVERIFY(QRegularExpression(QStringLiteral("^bCreate=============ZE_P_V1\\.67 false%1$").arg(time)).match(lines[2]).hasMatch());
    QVERIFY(lines[3].startsWith(kRefused + ' '));
    QCOMPARE(running_.front()->state(), QProcess::Running); // the first one is untouched
}

void TestSingleInstance::start_after_a_killed_instance_runs()
{
    running_.push_back(start_instance());
    QTRY_COMPARE_WITH_TIMEOUT(count_lines(kCreated), 1, kStartTimeoutMs);
    running_.front()->kill(); // SIGKILL: the segment stays behind
    QVERIFY(running_.front()->waitForFinished(kStartTimeoutMs));
    // Confirms the condition the next start has to cope with: the killed process did not remove
    // its segment.
    QVERIFY2(segment_exists(), "a killed instance leaves its segment behind");

    running_.push_back(start_instance());
    // The new instance appends a second creation line to the same log rather than a refusal.
    QTRY_COMPARE_WITH_TIMEOUT(count_lines(kCreated), 2, kStartTimeoutMs);
    QCOMPARE(count_lines(kRefused), 0);
    QCOMPARE(running_.back()->state(), QProcess::Running);

    // And it guards as the first one did.
    std::unique_ptr<QProcess> another = start_instance();
    // A third start must be refused again, adding exactly one refusal line.
    QVERIFY(another->waitForFinished(kStartTimeoutMs));
    QCOMPARE(another->exitCode(), 0);
    QCOMPARE(count_lines(kRefused), 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
