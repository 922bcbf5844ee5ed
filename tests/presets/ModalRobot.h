#pragma once

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// Deals with the modal dialogs a test provokes: every modal dialog that
// opens is seen once, its class and (for the message dialog) its text are
// noted, and it is handed to the handler for its class; a message dialog
// without a handler is confirmed.
class ModalRobot : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalRobot()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalRobot::poll);
        timer_.start();
    }

    void on(const char* class_name, Handler handler) { handlers_.append({class_name, std::move(handler)}); }

    // "WarnningDlg: <text>" for message dialogs, else the class name.
    QStringList seen;

    static void press(QWidget* dialog, const char* button)
    {
        if (auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button)))
            b->click();
    }
    static QString text_of(QWidget* dialog, const char* label)
    {
        auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(label));
        return l ? l->text() : QString();
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || handled_.contains(modal))
            return;
        handled_.append(modal);
        const QString name = QString::fromLatin1(modal->metaObject()->className());
        const bool message = name == QLatin1String("WarnningDlg");
        seen << (message ? name + QStringLiteral(": ") + text_of(modal, "label_2") : name);
        for (const auto& h : handlers_) {
            if (name == QLatin1String(h.first)) {
                h.second(modal);
                return;
            }
        }
        if (message)
            press(modal, "sureBtn");
    }

    QTimer timer_;
    QList<QPointer<QWidget>> handled_;
    QList<QPair<const char*, Handler>> handlers_;
};
