#pragma once

#include "SceneLoadDialog.h"

namespace Ui {
class LoadLocalSceneDlgClass;
}

// The progress of writing a single-scene file into the device's scene 0
// and reading the device back. Frameless; the user cannot end it.
class LoadLocalSceneDlg : public SceneLoadDialog {
    Q_OBJECT
public:
    explicit LoadLocalSceneDlg(QWidget* parent = nullptr);
    ~LoadLocalSceneDlg() override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::LoadLocalSceneDlgClass* ui;
};
