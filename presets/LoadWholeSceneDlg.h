#pragma once

#include "SceneLoadDialog.h"

namespace Ui {
class LoadWholeSceneDlgClass;
}

// The progress of writing a whole-device scene file into the device and
// reading the device back. Its close button only hides it: the write goes
// on, and the handlers of its end signals delete it.
class LoadWholeSceneDlg : public SceneLoadDialog {
    Q_OBJECT
public:
    explicit LoadWholeSceneDlg(QWidget* parent = nullptr);
    ~LoadWholeSceneDlg() override;

private:
    Ui::LoadWholeSceneDlgClass* ui;
};
