#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Ui {
class WarnningDlgClass;
}

// The program's message and confirmation dialog. The caller fills it in,
// connects the signal of each button that must act, and runs it modally;
// a button emits its signal and closes the dialog, which deletes itself.
class WarnningDlg : public QDialog {
    Q_OBJECT
public:
    explicit WarnningDlg(QWidget* parent = nullptr);
    ~WarnningDlg() override;

    void set_icon(const QPixmap& icon);
    void set_text(const QString& text);
    void set_cancel_visible(bool visible);
    void set_cancel_text(const QString& text);
    void set_sure_text(const QString& text);
    // The three-way question of an output reset: clear, restore the
    // defaults (the cancel button) or only close (the confirm button).
    void setup_reset_question();

    // A warning with only the confirm button, run modally.
    static void show_warning(const QString& text);

signals:
    void si_sure();
    void si_cancel();
    void si_clear();

private slots:
    void on_cancenBtn_clicked();
    void on_sureBtn_clicked();
    void on_clearbtn_clicked();

private:
    Ui::WarnningDlgClass* ui;
};
