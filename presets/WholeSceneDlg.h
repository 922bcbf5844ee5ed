#pragma once

#include "SceneSaveDialog.h"

namespace Ui {
class WholeSceneDlgClass;
}

// The progress of saving the whole device (scenes 0 to 6) from the device into a scene file.
class WholeSceneDlg : public SceneSaveDialog {
    Q_OBJECT
public:
    explicit WholeSceneDlg(QWidget* parent = nullptr);
    ~WholeSceneDlg() override;

private:
    Ui::WholeSceneDlgClass* ui;
};
