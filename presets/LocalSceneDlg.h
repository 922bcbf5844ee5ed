#pragma once

#include "SceneSaveDialog.h"

namespace Ui {
class LocalSceneDlgClass;
}

// The progress of saving one scene (scene 0) from the device into a scene file.
class LocalSceneDlg : public SceneSaveDialog {
    Q_OBJECT
public:
    explicit LocalSceneDlg(QWidget* parent = nullptr);
    ~LocalSceneDlg() override;

private:
    Ui::LocalSceneDlgClass* ui;
};
