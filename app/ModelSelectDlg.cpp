/*
 * Shows the model picker sized and styled in proportion to the screen width against a 1920-pixel
 * design, titles it in the language of the settings file and, on OK, stores the combo box's
 * current index as the chosen model.
 */
#include "ModelSelectDlg.h"

#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "SettingsFile.h"

#include <QDebug>
#include <QLineEdit>
#include <QListView>

namespace {
constexpr int kDesignWidth = 1920;
constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 200;
constexpr int kListFontSize = 13;

enum Language { kSimplifiedChinese = 0, kEnglish = 1, kTraditionalChinese = 2 };
}

ModelSelectDlg::ModelSelectDlg(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    // Sizes are screen width times design size divided by 1920, with integer division: at 1280
    // pixels the dialog is 266 by 133 and the list font 8 px.
    const int screen_width = ScreenMetrics::width();
    set_popup_view(screen_width);
    setStyleSheet(QStringLiteral("QDialog{background-color:#32363f}"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // A fixed size also keeps the border and corners from resizing the dialog.
    setFixedSize(screen_width * kDialogWidth / kDesignWidth, screen_width * kDialogHeight / kDesignWidth);
    apply_settings_language();
}

void ModelSelectDlg::set_popup_view(int screen_width)
{
    auto* view = new QListView;
    view->setStyleSheet(QStringLiteral("QListView{font-size:%1px;}                         "
                                       "QListView::item{text-align:center;}")
                            .arg(screen_width * kListFontSize / kDesignWidth));
    ui.comboBox->setView(view);
}

void ModelSelectDlg::apply_settings_language()
{
    SettingsFile settings;
    // A settings file that cannot be read leaves the form's own title and list alignment.
    if (!settings.read())
        return;
    // Codes 0, 1 and 2 pick a title; any other code gets the Simplified Chinese one.
    switch (settings.language_or_default()) {
    case kEnglish: setWindowTitle(tr("Model selection")); break;
    case kTraditionalChinese: setWindowTitle(tr("型號選擇")); break;
    case kSimplifiedChinese:
    default: setWindowTitle(tr("型号选择")); break;
    }
    centre_combo_box();
}

void ModelSelectDlg::centre_combo_box()
{
    // Only an editable combo box has a line edit whose alignment can be set; read-only keeps the
    // user from typing a model, and each item is centred in the popup through its alignment role.
    ui.comboBox->setEditable(true);
    ui.comboBox->lineEdit()->setAlignment(Qt::AlignCenter);
    ui.comboBox->lineEdit()->setReadOnly(true);
    for (int i = 0; i < ui.comboBox->count(); ++i)
        ui.comboBox->setItemData(i, static_cast<int>(Qt::AlignCenter), Qt::TextAlignmentRole);
}

void ModelSelectDlg::on_pushButton_clicked()
{
    const int index = ui.comboBox->currentIndex();
    // The main window indexes its list of three model names with this value.
    model_index = index;
    qDebug().noquote() << QStringLiteral("dev_model_type: %1").arg(index);
    accept();
}
