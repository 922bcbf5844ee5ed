/*
 * A QTimer polls the top-level widgets every poll_ms and checks each visible WarnningDlg. A dialog
 * is handled the first time it is seen: its label texts are recorded, and one of its buttons is
 * clicked through a queued call. Answer::Leave records the text but clicks nothing, so the dialog
 * stays open. The poll runs only while the test's event loop turns, for example inside a QTRY
 * wait.
 */
#pragma once

// Answers the program's modal message dialogs while a test runs: every
// WarnningDlg that shows up has its text recorded and is answered by one of
// its buttons (confirm by default). For suites that link the dialogs.

#include "WarnningDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class MessageCatcher {
public:
    enum class Answer { Sure, Cancel, Clear, Leave };

    explicit MessageCatcher(Answer answer = Answer::Sure, int poll_ms = 20) : answer_(answer)
    {
        timer_.setInterval(poll_ms);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    void set_answer(Answer answer) { answer_ = answer; }
    QStringList texts() const { return texts_; }
    void clear() { texts_.clear(); }

private:
    static QString text_of(const QWidget* dialog)
    {
        QStringList parts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                parts << label->text();
        // Empty labels are skipped and the rest are joined with '|', so the texts are best checked
        // with contains.
        return parts.join(QLatin1Char('|'));
    }

    void poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<WarnningDlg*>(w);
            if (!dialog || !dialog->isVisible() || seen_.contains(dialog))
                continue;
            seen_ << dialog;
            texts_ << text_of(dialog);
            const char* button = answer_ == Answer::Sure     ? "sureBtn"
                                 : answer_ == Answer::Cancel ? "cancenBtn"
                                 : answer_ == Answer::Clear  ? "clearbtn"
                                                             : nullptr;
            if (!button)
                continue;
            if (auto* b = dialog->findChild<QPushButton*>(QLatin1String(button)))
                QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        }
    }

    Answer answer_;
    QTimer timer_;
    QStringList texts_;
    // QPointer entries become null once a dialog is destroyed, so a deleted dialog never blocks a
    // new one that reuses its address.
    QList<QPointer<WarnningDlg>> seen_;
};
