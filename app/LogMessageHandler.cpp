/*
 * Formats each kept message as its text followed by the time of day and writes it, under one
 * process-wide lock, to standard output and to the log file, so lines from different threads never
 * interleave.
 */
#include "LogMessageHandler.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>
#include <QTime>
#include <cstdio>
#include <mutex>

namespace {

const char* const kLogFile = "log.txt";
const char* const kLineEnd = "\r\n";

// Threads that outlive main still log: the mutex is never destroyed.
std::mutex& log_mutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

bool is_written(QtMsgType type)
{
    return type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg;
}

void print_to_stdout(const QString& line)
{
    // Each entry on standard output ends with two line ends, leaving a blank line between entries;
    // the file gets one.
    const QByteArray bytes = line.toLocal8Bit() + kLineEnd + kLineEnd;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void append_to_file(const QString& line)
{
    // Opened and closed for every message, so the file is created by the first one; if it cannot
    // be opened, only the file copy of that line is lost.
    QFile file(QString::fromLatin1(kLogFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());
    stream << line << kLineEnd;
    stream.flush();
    file.close();
}

} // namespace

QString log_line(const QString& text)
{
    // Example: "ready" logged at 09:05:03.042 gives "ready (09:05:03.042)".
    const QString time = QStringLiteral("(%1)").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    return QStringLiteral("%1 %2").arg(text, time);
}

void log_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Q_UNUSED(context);
    std::lock_guard<std::mutex> hold(log_mutex());
    if (!is_written(type))
        return;
    const QString line = log_line(text);
    print_to_stdout(line);
    append_to_file(line);
}
