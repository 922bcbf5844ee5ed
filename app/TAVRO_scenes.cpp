// Scene files: saving the device's scenes to the PC and loading them back.
#include "TAVRO.h"

#include "SceneFileFlow.h"
#include "WriteWorker.h"

// Builds the scene flow and wires its signals, after giving it the scene timings and the model
// magic. Saved file data goes out through si_save_file, and the end of a save goes to the worker.
// Heartbeat stop and resume, the loaded file's name and load errors come back to the window.
void TAVRO::build_scene_flow()
{
    scene_flow = new SceneFileFlow(worker, this, this);
    scene_flow->set_timings(setup_.scenes);
    scene_flow->set_model_magic(model_magic);
    connect(scene_flow, &SceneFileFlow::si_save_file, this, &TAVRO::si_save_file);
    connect(scene_flow, &SceneFileFlow::si_save_ended, worker, &WriteWorker::sl_end_saveScene);
    connect(scene_flow, &SceneFileFlow::si_heartstop, this, &TAVRO::sl_Heartstop);
    connect(scene_flow, &SceneFileFlow::si_resume_heartbeat, this, [this] { resume_heartbeat(); });
    connect(scene_flow, &SceneFileFlow::si_scene_loaded, this, [this](const QString& name) { on_scene_loaded(name); });
    // The flow has already removed the dialog.
    connect(scene_flow, &SceneFileFlow::si_load_error, this, [this](int code) { on_load_error(nullptr, code); });
}

// After a load, the label and current_preset_name take the file name, then every editor is
// refilled from the records so the window shows the loaded values.
void TAVRO::on_scene_loaded(const QString& file_name)
{
    ui.bankLab->setText(tr("当前音效：") + file_name);
    current_preset_name = file_name;
    refill_editors_from_records();
}

void TAVRO::sl_load_loacl_scene()
{
    scene_flow->load_scene(SceneFileRules::Kind::Local);
}

void TAVRO::sl_saveas_loacl_scene()
{
    scene_flow->save_scene(SceneFileRules::Kind::Local);
}

void TAVRO::sl_load_whole_scene()
{
    scene_flow->load_scene(SceneFileRules::Kind::Whole);
}

void TAVRO::sl_save_whole_scene()
{
    scene_flow->save_scene(SceneFileRules::Kind::Whole);
}
