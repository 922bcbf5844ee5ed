#pragma once

#include <QString>
#include <QtGlobal>

// The program's only log sink, installed with qInstallMessageHandler. Debug
// and info messages are written with the time of day to standard output and
// appended to "log.txt" in the working directory; warnings, critical and
// fatal messages are dropped.
void log_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

// The line written for a message at the current time.
QString log_line(const QString& text);
