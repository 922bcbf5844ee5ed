/*
 * Sets up the whole-device scene load on the shared scene-load base, with the whole-scene count
 * and its own write commands.
 */
#include "LoadWholeSceneDlg.h"

#include "ui_LoadWholeSceneDlg.h"

#include "SceneFileRules.h"

namespace {
constexpr uint8_t kStartWholeWrite = 0x01;
constexpr uint8_t kEndWholeWrite = 0x02;
} // namespace

LoadWholeSceneDlg::LoadWholeSceneDlg(QWidget* parent)
    : SceneLoadDialog(SceneFileRules::kWholeSceneCount, write_command(kStartWholeWrite),
                      write_command(kEndWholeWrite), parent),
      ui(new Ui::LoadWholeSceneDlgClass)
{
    ui->setupUi(this);
    // These flags replace the form's; without WA_DeleteOnClose, the close button only hides the
    // dialog.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    set_up(ui->progressBar, tr("加载整机场景"));
}

LoadWholeSceneDlg::~LoadWholeSceneDlg()
{
    delete ui;
}
