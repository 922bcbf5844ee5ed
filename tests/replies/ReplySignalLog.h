/*
 * Connects one lambda to each listed WriteWorker signal, turns every argument into text with the
 * text() overloads and appends "name(arguments)" to a list under a mutex; events() returns a copy
 * and clear() empties it. The connections are direct and use the worker as context, so entries are
 * added in the emitting thread in emission order and the connections end with the worker. Signals
 * that are not listed leave no entry.
 */
#pragma once

#include "WriteWorker.h"

#include <QObject>
#include <QStringList>
#include <mutex>

// Records the worker's reply signals as text, in the order emitted, e.g.
// "si_reload_eq_data(3,5)". Direct connections: the entries are made in the
// thread that emits; the log has its own lock.
class ReplySignalLog {
public:
    // The name string given to each watch call is the text the tests match, so it must stay equal
    // to what they expect.
    explicit ReplySignalLog(WriteWorker& w)
    {
        watch(w, &WriteWorker::si_error, "si_error");
        watch(w, &WriteWorker::si_system_reload, "si_system_reload");
        watch(w, &WriteWorker::si_reload_outChannel_data, "si_reload_outChannel_data");
        watch(w, &WriteWorker::si_channel_load_success, "si_channel_load_success");
        watch(w, &WriteWorker::si_Mix_load_success, "si_Mix_load_success");
        watch(w, &WriteWorker::si_Eq_data_success, "si_Eq_data_success");
        watch(w, &WriteWorker::si_reload_source, "si_reload_source");
        watch(w, &WriteWorker::si_update_source, "si_update_source");
        watch(w, &WriteWorker::si_reload_mix_high_data, "si_reload_mix_high_data");
        watch(w, &WriteWorker::si_reload_mix_blc_data, "si_reload_mix_blc_data");
        watch(w, &WriteWorker::si_reload_eq_data, "si_reload_eq_data");
        watch(w, &WriteWorker::si_dev_msg, "si_dev_msg");
        watch(w, &WriteWorker::si_hear_msg, "si_hear_msg");
        watch(w, &WriteWorker::si_scene_name, "si_scene_name");
        watch(w, &WriteWorker::si_mcu_msg, "si_mcu_msg");
        watch(w, &WriteWorker::si_mcu_res, "si_mcu_res");
        watch(w, &WriteWorker::si_delete_process, "si_delete_process");
        watch(w, &WriteWorker::si_save_process, "si_save_process");
        watch(w, &WriteWorker::si_master_vol, "si_master_vol");
        watch(w, &WriteWorker::si_master_mute, "si_master_mute");
        watch(w, &WriteWorker::si_mcu_intoUpgrade, "si_mcu_intoUpgrade");
        watch(w, &WriteWorker::si_mcu_outUpgrade, "si_mcu_outUpgrade");
        watch(w, &WriteWorker::si_mcu_totalBlocks, "si_mcu_totalBlocks");
        watch(w, &WriteWorker::si_mcu_curBlocks, "si_mcu_curBlocks");
        watch(w, &WriteWorker::si_afmModel_change, "si_afmModel_change");
        watch(w, &WriteWorker::si_process_chanel_function, "si_process_chanel_function");
        watch(w, &WriteWorker::si_scene_saved, "si_scene_saved");
    }

    // Returns a copy under the lock, so the caller can read it while the worker's thread keeps
    // adding entries.
    QStringList events() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return events_;
    }
    void clear()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        events_.clear();
    }

private:
    // One overload per argument type the watched signals carry; an argument type without an
    // overload stops the build. uchar and schar print as numbers, bool as true or false, and
    // strings in quotes, so an empty name shows as "" as in si_dev_msg("").
    static QString text(int v) { return QString::number(v); }
    static QString text(uchar v) { return QString::number(v); }
    static QString text(schar v) { return QString::number(v); }
    static QString text(ushort v) { return QString::number(v); }
    static QString text(bool v) { return v ? "true" : "false"; }
    static QString text(const QString& v) { return '"' + v + '"'; }

    // Args is deduced from the signal's pointer type; the pack expansion makes one text per
    // argument, so a signal with no arguments logs as "si_reload_source()".
    template <typename... Args>
    void watch(WriteWorker& w, void (WriteWorker::*signal)(Args...), const char* name)
    {
        QObject::connect(&w, signal, &w, [this, name](Args... args) {
            const QStringList parts{text(args)...};
            std::lock_guard<std::mutex> hold(mutex_);
            events_ << QString("%1(%2)").arg(QLatin1String(name), parts.join(','));
        }, Qt::DirectConnection);
    }

    // Mutable so that the const events() can lock it.
    mutable std::mutex mutex_;
    QStringList events_;
};
