/*
 * Sets up the shared scene-save base for the local scene count, with its progress bar, title and
 * no-reply message.
 */
#include "LocalSceneDlg.h"

#include "ui_LocalSceneDlg.h"

#include "SceneFileRules.h"

LocalSceneDlg::LocalSceneDlg(QWidget* parent)
    : SceneSaveDialog(SceneFileRules::kLocalSceneCount, parent), ui(new Ui::LocalSceneDlgClass)
{
    ui->setupUi(this);
    set_up(ui->progressBar, tr("进度提示"), tr("重复下发十次仍未收到设备回复！"));
}

LocalSceneDlg::~LocalSceneDlg()
{
    delete ui;
}
