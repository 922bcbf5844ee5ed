#pragma once

#include "SceneFileRules.h"
#include "SceneFlowHooks.h"
#include "SceneTimings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class SceneLoadDialog;
class WriteWorker;

// The four scene-file actions of the main window: saving one scene or the
// whole device into a file, and loading such a file into the device. Each
// asks for the file, checks it, arms or feeds the worker through the main
// window's signals and runs the progress dialog modally; it returns when
// the dialog has closed (a whole-device load whose dialog the user hid goes
// on and ends later through the handlers here).
class SceneFileFlow : public QObject {
    Q_OBJECT
public:
    using Kind = SceneFileRules::Kind;

    static constexpr int kSaveLocalType = 1;   // si_save_file
    static constexpr int kSaveWholeType = 2;

    // window parents the file dialogs; worker is connected to each
    // progress dialog for its lifetime.
    SceneFileFlow(WriteWorker* worker, QWidget* window, QObject* parent = nullptr);

    void set_hooks(const SceneFlowHooks& hooks);
    void set_timings(const SceneTimings& timings);
    // The header scene files carry; by default the current model's.
    void set_model_magic(const QByteArray& magic);

    // sl_saveas_loacl_scene (Local) and sl_save_whole_scene (Whole).
    void save_scene(Kind kind);
    // sl_load_loacl_scene (Local) and sl_load_whole_scene (Whole).
    void load_scene(Kind kind);

    // A load's dialog still exists (also while hidden).
    bool load_running() const { return !load_dialog_.isNull(); }

signals:
    void si_save_file(int type);
    // The save dialog has ended, whatever its outcome: later answers are
    // not to be collected (WriteWorker::sl_end_saveScene).
    void si_save_ended();
    // The checked file's bytes, for WriteWorker::sl_scene_file_data.
    void si_load_file_data(QByteArray file);
    // The heartbeat is to pause for the write (sl_Heartstop).
    void si_heartstop();
    // A write ended, loaded or failed in its write phase (resume_heartbeat).
    void si_resume_heartbeat();
    // The device holds the file and the records what it reported: the title
    // names the file, the editors are to be refilled.
    void si_scene_loaded(QString file_name);
    // The read-back after a write failed (-10 stalled, 2 another model); the
    // dialog is already gone.
    void si_load_error(int code);

private slots:
    void on_scene_saved(bool ok);
    void on_load_done();
    void on_block_failure();
    void on_load_failed(int code);

private:
    bool confirm_save_path(const QString& chosen, const QString& path);
    QByteArray loadable_content(const QString& path, Kind kind) const;
    void wire_load_dialog(SceneLoadDialog* dialog);
    void end_load_dialog();
    // While a hidden load still runs, its dialog comes back instead.
    bool show_running_load();

    WriteWorker* worker_;
    SceneFlowHooks hooks_;
    SceneTimings timings_;
    QByteArray model_magic_;
    QPointer<SceneLoadDialog> load_dialog_;
    QString loaded_path_;
    bool save_pending_ = false;
};
