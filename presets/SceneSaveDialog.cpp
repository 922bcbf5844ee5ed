/*
 * Runs a step-by-step read of scene data from the device behind a progress bar. Showing the dialog
 * sends the cursor's first request and arms a single-shot re-send timer. Each answer passed to
 * sl_receive_mcuMsg is judged by the cursor: the dialog then either ignores it, asks for the next
 * step, or finishes. Any other answer, and every timeout, goes through send_again_or_give_up,
 * which re-sends while the cursor allows and otherwise gives up with a warning. Once ended_ is
 * set, answers, timeouts and Escape are all ignored, and a subclass must call set_up before the
 * dialog is shown.
 */
#include "SceneSaveDialog.h"

#include "DeviceGlobals.h"
#include "SceneFlowHooks.h"

#include <QProgressBar>
#include <QShowEvent>

SceneSaveDialog::SceneSaveDialog(int scene_count, QWidget* parent)
    : QDialog(parent), cursor_(scene_count), warning_(&SceneFlowHooks::warn_with_dialog)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With this attribute, close() deletes the dialog through a deferred deleteLater, so members
    // stay usable for the rest of the calling method.
    setAttribute(Qt::WA_DeleteOnClose);
    resend_timer_.setSingleShot(true);
    // Default interval until set_timings replaces it.
    resend_timer_.setInterval(SceneTimings().resend_ms);
    connect(&resend_timer_, &QTimer::timeout, this, &SceneSaveDialog::sl_reSend);
}

SceneSaveDialog::~SceneSaveDialog() = default;

void SceneSaveDialog::set_up(QProgressBar* bar, const QString& title, const QString& give_up_text)
{
    bar_ = bar;
    give_up_text_ = give_up_text;
    setWindowTitle(title);
    // The form's designed size, scaled by the global ui_scale.
    resize(size() * ui_scale.load());
}

void SceneSaveDialog::set_timings(const SceneTimings& timings)
{
    resend_timer_.setInterval(timings.resend_ms);
}

void SceneSaveDialog::set_warning(Warning warning)
{
    warning_ = std::move(warning);
}

int SceneSaveDialog::progress_value() const
{
    // Needs set_up to have supplied the bar.
    return bar_->value();
}

void SceneSaveDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; started keeps the exchange from restarting when the dialog is
    // shown again.
    if (started)
        return;
    started = true;
    send_request();
    resend_timer_.start();
}

void SceneSaveDialog::reject()
{
    // The dialog can only be rejected once the exchange has ended.
    if (ended_)
        QDialog::reject();
}

void SceneSaveDialog::send_request()
{
    emit si_getMcuMsg(cursor_.request());
}

void SceneSaveDialog::sl_receive_mcuMsg(int sceneId, int big, int smallS)
{
    if (ended_)
        return;
    const SceneReadCursor::Answer answer = cursor_.take_answer(sceneId, big, smallS);
    // A late duplicate leaves the request in flight and its timer running.
    if (answer == SceneReadCursor::Answer::Stale)
        return;
    // The answer was accepted, so the wait for it ends here.
    resend_timer_.stop();
    bar_->setValue(cursor_.progress());
    if (answer == SceneReadCursor::Answer::Done) {
        end();
        close();
        return;
    }
    if (answer == SceneReadCursor::Answer::Next) {
        send_request();
        resend_timer_.start();
        return;
    }
    // Any answer that is neither stale, next nor done costs a re-send, just like a timeout.
    send_again_or_give_up();
}

void SceneSaveDialog::sl_reSend()
{
    if (!ended_)
        send_again_or_give_up();
}

// Every re-send counts, also one for a wrong answer: a device that keeps
// answering wrongly ends the save like a silent one.
void SceneSaveDialog::send_again_or_give_up()
{
    if (cursor_.take_resend()) {
        send_request();
        resend_timer_.start();
        return;
    }
    // Out of re-sends. The order is end, then close, then warn; the deferred deletion leaves
    // give_up_text_ valid for the warning.
    end();
    close();
    warning_(give_up_text_);
}

void SceneSaveDialog::end()
{
    ended_ = true;
    resend_timer_.stop();
}
