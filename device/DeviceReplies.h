#pragma once

#include "SceneCollector.h"

#include <QByteArray>
#include <QString>

class FrameDispatcher;
class ReplyFields;
class WriteWorker;

// Applies every reply of the device to the records and announces it through
// the worker's signals. Installed into the worker's dispatch table, each
// message type with the body length its layout needs: a shorter message
// never reaches its handler. Runs in the worker thread.
class DeviceReplies {
public:
    // si_error code of a device that reports another model.
    static constexpr int kWrongModelError = 2;

    explicit DeviceReplies(WriteWorker& worker);
    void install(FrameDispatcher& dispatcher);

    // Preset names travel in the GB2312 code page, both ways.
    static QString decode_preset_name(const QByteArray& bytes);

    // Arms a scene save (SceneCollector::kSaveLocal or kSaveWhole).
    void arm_scene_save(int type) { collector_.arm(type); }
    void end_scene_save() { collector_.disarm(); }

private:
    void on_output(const QByteArray& body, bool announce_master_mute);
    void on_master(const ReplyFields& f, bool announce_mute);
    void apply_output(int o, const ReplyFields& f);
    void on_mixer(const QByteArray& body, bool announce_sources);
    void apply_high_row(const ReplyFields& f);
    void apply_other_rows(const ReplyFields& f);
    void apply_sources(const ReplyFields& f);
    void on_eq(const QByteArray& body);
    void apply_band(int o, int n, const ReplyFields& f, int offset, int gain_zero, float gain_per_db);
    void on_upgrade(const QByteArray& body);
    void on_heartbeat(const QByteArray& body);
    void on_system(const QByteArray& body);
    void on_eq_function(const QByteArray& body);
    void on_preset_name(const QByteArray& body);
    void on_preset_progress(const QByteArray& body);
    void on_scene_data(const QByteArray& body);
    void on_scene_ack(const QByteArray& body);
    void on_device_info(const QByteArray& body);
    void on_step_end(const QByteArray& body);

    WriteWorker& worker_;
    SceneCollector collector_;
};
