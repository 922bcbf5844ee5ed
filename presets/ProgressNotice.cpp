#include "ProgressNotice.h"

#include <QLabel>
#include <QThread>

void ProgressNotice::show(QLabel* label, const QString& text, int hold_ms)
{
    label->setStyleSheet(QStringLiteral("QLabel{color:red;}"));
    label->setText(text);
    // No events are processed while the thread waits: paint the text now,
    // or it would never be seen.
    label->repaint();
    QThread::msleep(static_cast<unsigned long>(hold_ms));
}
