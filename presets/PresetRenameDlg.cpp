/*
 * Edits a preset name and checks it against the device's rules. It then emits si_rename with the
 * slot, the name, and whether the name differs from the one given by set_name.
 */
#include "PresetRenameDlg.h"

#include "ui_PresetRenameDlg.h"

#include "PresetName.h"
#include "PresetNotice.h"

#include <QPointer>

PresetRenameDlg::PresetRenameDlg(QWidget* parent) : QDialog(parent), ui(new Ui::PresetRenameDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("预设重命名"));
    // This caps code units, not weight: eight Han characters fit the edit but weigh 16 and are
    // refused as too long.
    ui->lineEdit->setMaxLength(PresetName::kMaxChars);
}

PresetRenameDlg::~PresetRenameDlg()
{
    delete ui;
}

void PresetRenameDlg::set_name(const QString& name)
{
    initial_name = name;
    ui->lineEdit->setText(name);
}

void PresetRenameDlg::set_index(int slot)
{
    index = slot;
}

void PresetRenameDlg::on_pushButton_clicked()
{
    // With WA_DeleteOnClose this also deletes the dialog, and nothing is emitted.
    close();
}

void PresetRenameDlg::on_pushButton_2_clicked()
{
    const QString name = ui->lineEdit->text();
    if (!PresetName::encodable(name)) {
        PresetNotice::show(tr("名称含有设备无法保存的字符"));
        return;
    }
    if (!PresetName::fits(name)) {
        PresetNotice::show(tr("名称过长"));
        return;
    }
    // The receiver runs the whole save before it returns; the dialog may be
    // gone by then.
    QPointer<PresetRenameDlg> self(this);
    emit si_rename(index, name, name != initial_name);
    if (self)
        close();
}
