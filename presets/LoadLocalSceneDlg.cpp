/*
 * Sets up the progress dialog for loading a single scene. The shared scene-load base gets the
 * local scene count and the start and end write commands. Every way to close the dialog is refused
 * while the base reports it running.
 */
#include "LoadLocalSceneDlg.h"

#include "ui_LoadLocalSceneDlg.h"

#include "SceneFileRules.h"

#include <QCloseEvent>

namespace {
constexpr uint8_t kStartLocalWrite = 0x03;
constexpr uint8_t kEndLocalWrite = 0x04;
} // namespace

LoadLocalSceneDlg::LoadLocalSceneDlg(QWidget* parent)
    : SceneLoadDialog(SceneFileRules::kLocalSceneCount, write_command(kStartLocalWrite),
                      write_command(kEndLocalWrite), parent),
      ui(new Ui::LoadLocalSceneDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    set_up(ui->progressBar, tr("进度提示"));
}

LoadLocalSceneDlg::~LoadLocalSceneDlg()
{
    delete ui;
}

void LoadLocalSceneDlg::reject()
{
    if (!running())
        SceneLoadDialog::reject();
}

void LoadLocalSceneDlg::closeEvent(QCloseEvent* event)
{
    if (running())
        event->ignore();
    else
        SceneLoadDialog::closeEvent(event);
}
