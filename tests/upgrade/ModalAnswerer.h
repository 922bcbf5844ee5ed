#pragma once

#include "WarnningDlg.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers the modal dialogs that open while a flow runs: every message
// dialog is recorded by its text and confirmed or cancelled; a handler given
// for another dialog class acts on it once. Clicks are posted, so that the
// modal runs they start do not block this answerer.
class ModalAnswerer : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswerer()
    {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, &ModalAnswerer::look);
        poll_.start();
    }

    bool confirm = true;
    QStringList messages;

    void on(const char* class_name, Handler handler) { handlers_.append({class_name, std::move(handler)}); }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen(modal))
            return;
        if (auto* message = qobject_cast<WarnningDlg*>(modal)) {
            seen_.append(message);
            messages << message->findChild<QLabel*>(QStringLiteral("label_2"))->text();
            auto* cancel = message->findChild<QPushButton*>(QStringLiteral("cancenBtn"));
            auto* sure = message->findChild<QPushButton*>(QStringLiteral("sureBtn"));
            QPushButton* target = confirm || !cancel->isVisible() ? sure : cancel;
            QTimer::singleShot(0, target, &QPushButton::click);
            return;
        }
        for (const auto& h : handlers_) {
            if (modal->inherits(h.first)) {
                seen_.append(modal);
                QTimer::singleShot(0, modal, [modal, handler = h.second] { handler(modal); });
                return;
            }
        }
    }
    bool seen(QWidget* w) const
    {
        for (const QPointer<QWidget>& p : seen_) {
            if (p == w)
                return true;
        }
        return false;
    }

    QTimer poll_;
    QList<QPair<const char*, Handler>> handlers_;
    QList<QPointer<QWidget>> seen_;
};
