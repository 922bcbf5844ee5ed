/*
 * Builds a scene-flow test rig around SceneFileFlow and answers the flow's user hooks with preset
 * values. File dialogs return next_file and confirmations return confirm_answer, each recording
 * what was asked; warnings are recorded and settings saves counted. Member order carries the
 * setup: link is built first, the flow takes link's worker, and the spies attach to the flow once
 * it exists. The constructor resets the shared path globals, open() marks the device connected,
 * and the destructor clears that flag. Device scene data is read or changed only under the device
 * lock.
 */
#pragma once

#include "DeviceCommands.h"
#include "DeviceGlobals.h"
#include "SceneFileFlow.h"
#include "SimReadBackBench.h"
#include "SimSceneResponder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

// The scene flows as the main window runs them: a real worker in its
// thread, linked to the simulated device (which also keeps and answers
// scenes), the flow's signals wired as the main window wires them, the
// user's answers given beforehand and every message recorded.
class SceneFlowBench {
public:
    struct FileQuestion {
        QString caption;
        QString start;
        QString filter;
    };

    SceneFlowBench(int model, SimReadBackBench::Transport transport, const SceneTimings& timings)
        : link(model, transport), flow(link.worker(), nullptr),
          heartstops(&flow, &SceneFileFlow::si_heartstop),
          resumes(&flow, &SceneFileFlow::si_resume_heartbeat),
          loaded(&flow, &SceneFileFlow::si_scene_loaded),
          load_errors(&flow, &SceneFileFlow::si_load_error)
    {
        // Installed once link exists; the returned options are shared with the device and read
        // back through scene_log().
        scenes = SimSceneResponder::install(link.device);
        SceneFlowHooks hooks;
        hooks.choose_save_file = [this](const QString& c, const QString& s, const QString& f) { return choose(c, s, f); };
        // Save and open dialogs share one answer and one record, so file_questions lists both
        // kinds in the order they were asked.
        hooks.choose_open_file = hooks.choose_save_file;
        hooks.confirm = [this](const QString& text) {
            questions << text;
            return confirm_answer;
        };
        hooks.warn = [this](const QString& text) { warnings << text; };
        hooks.save_settings = [this] { ++settings_saved; };
        flow.set_hooks(hooks);
        flow.set_timings(timings);
        // Without these two connections the flow's save signals would never reach the worker.
        QObject::connect(&flow, &SceneFileFlow::si_save_file, link.worker(), &WriteWorker::sl_ready_saveScene);
        QObject::connect(&flow, &SceneFileFlow::si_save_ended, link.worker(), &WriteWorker::sl_end_saveScene);
        // These path globals outlive a bench, so each one is reset here; otherwise a value left by
        // one test would carry into the next.
        for (Guarded<QString>* path : {&last_load_local_path, &last_load_whole_path, &last_save_local_path,
                                       &last_save_whole_path})
            *path = QString::fromLatin1(kInitialFilePath);
        scene_save_path = QString();
        scene_load_path = QString();
    }
    ~SceneFlowBench() { device_connected = false; }

    bool open()
    {
        if (!link.open())
            return false;
        device_connected = true;
        // The probe's heartbeat is not part of any exchange.
        link.device.clear_log();
        return true;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray device_scenes(int count)
    {
        // Held for the whole copy so no scene changes while it is read.
        auto hold = link.device.lock();
        QByteArray all;
        for (int s = 0; s < count; ++s)
            all += link.device.state.scenes[s];
        return all;
    }
    void scramble_device_scenes()
    {
        auto hold = link.device.lock();
        for (QByteArray& scene : link.device.state.scenes)
            scene.fill('\x5A');
    }
    SimSceneOptions scene_log()
    {
        auto hold = link.device.lock();
        // Returns a copy taken under the lock, not the shared object itself.
        return *scenes;
    }
    QList<QByteArray> frames_of(uint8_t type) const { return link.device.received_of_type(type); }

    QString choose(const QString& caption, const QString& start, const QString& filter)
    {
        file_questions << FileQuestion{caption, start, filter};
        return next_file;
    }

    SimReadBackBench link;
    std::shared_ptr<SimSceneOptions> scenes;
    SceneFileFlow flow;
    QTemporaryDir dir;

    QString next_file;              // the file dialogs' answer
    bool confirm_answer = true;     // the questions' answer
    QList<FileQuestion> file_questions;
    QStringList questions;
    QStringList warnings;
    int settings_saved = 0;

    QSignalSpy heartstops;
    QSignalSpy resumes;
    QSignalSpy loaded;
    QSignalSpy load_errors;
};

