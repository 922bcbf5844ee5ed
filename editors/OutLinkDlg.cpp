/*
 * Builds the link-direction dialog and keeps its two direction buttons as an exclusive pair. On
 * confirm it reports the chosen direction.
 */
#include "OutLinkDlg.h"

#include "OutputLinkCopy.h"

#include <QSignalBlocker>

namespace {

constexpr int kDialogWidth = 350;
constexpr int kDialogHeight = 240;
const char* const kDirectionSheet =
    "QPushButton{border:2 solid #444546;background-color:#353942;color:#ffffff;border-radius:15px;}"
    "\t\tQPushButton:checked{border:2 solid #0288ff;}";

} // namespace

OutLinkDlg::OutLinkDlg(QWidget* parent, double scale) : QDialog(parent)
{
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("联调"));
    setFixedSize(static_cast<int>(scale * kDialogWidth), static_cast<int>(scale * kDialogHeight));
    ui.l2rBtn->setStyleSheet(QString::fromLatin1(kDirectionSheet));
    ui.r2lBtn->setStyleSheet(QString::fromLatin1(kDirectionSheet));
    // Blocked so the initial check does not run through on_l2rBtn_toggled and choose.
    const QSignalBlocker blocker(ui.l2rBtn);
    ui.l2rBtn->setChecked(true);
}

void OutLinkDlg::on_l2rBtn_toggled(bool checked)
{
    choose(ui.l2rBtn, ui.r2lBtn, checked);
}

void OutLinkDlg::on_r2lBtn_toggled(bool checked)
{
    choose(ui.r2lBtn, ui.l2rBtn, checked);
}

// The two buttons form an exclusive pair with exactly one checked: a
// second click on the chosen one keeps it chosen.
void OutLinkDlg::choose(QPushButton* chosen, QPushButton* other, bool checked)
{
    // Both buttons are blocked, so the setChecked calls below do not re-enter the toggled slots.
    const QSignalBlocker chosen_blocker(chosen);
    const QSignalBlocker other_blocker(other);
    if (checked)
        other->setChecked(false);
    else
        chosen->setChecked(true);
}

void OutLinkDlg::on_cancelBtn_clicked()
{
    reject();
}

void OutLinkDlg::on_sureBtn_clicked()
{
    // The direction follows r2lBtn; whenever it is not checked the choice is left to right.
    emit si_sure(ui.r2lBtn->isChecked() ? OutputLinkCopy::kRightToLeft : OutputLinkCopy::kLeftToRight);
    accept();
}
