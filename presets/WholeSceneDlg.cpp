/*
 * Sets up the whole-scene save dialog's form, then passes its progress bar and two texts to
 * SceneSaveDialog.
 */
#include "WholeSceneDlg.h"

#include "ui_WholeSceneDlg.h"

#include "SceneFileRules.h"

WholeSceneDlg::WholeSceneDlg(QWidget* parent)
    : SceneSaveDialog(SceneFileRules::kWholeSceneCount, parent), ui(new Ui::WholeSceneDlgClass)
{
    ui->setupUi(this);
    set_up(ui->progressBar, tr("进度提示"), tr("重复下发十次仍未收到设备回复！"));
}

WholeSceneDlg::~WholeSceneDlg()
{
    delete ui;
}
