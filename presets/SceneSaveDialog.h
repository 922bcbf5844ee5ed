#pragma once

#include "SceneReadCursor.h"
#include "SceneTimings.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <functional>

class QProgressBar;

// The progress dialog of a scene save: asks the device for the scene data
// step by step (51 ss 00 bb 00 tt), moves on with each answer asked for,
// sends a request again when its answer is missing or wrong, and gives up
// after ten re-sends. Closes itself at the end; the worker's collector
// writes the file. LocalSceneDlg and WholeSceneDlg are its two forms.
class SceneSaveDialog : public QDialog {
    Q_OBJECT
public:
    using Warning = std::function<void(const QString& text)>;

    ~SceneSaveDialog() override;

    // Call before showing.
    void set_timings(const SceneTimings& timings);
    // Shows the give-up message; the program's message dialog by default.
    void set_warning(Warning warning);

    int progress_value() const;

signals:
    void si_getMcuMsg(QByteArray ba);

public slots:
    void sl_receive_mcuMsg(int sceneId, int big, int smallS);
    void sl_reSend();

    // A frameless dialog that runs the exchange: Escape does not end it.
    void reject() override;

protected:
    SceneSaveDialog(int scene_count, QWidget* parent);
    // The form's bar and the subclass's translated texts.
    void set_up(QProgressBar* bar, const QString& title, const QString& give_up_text);
    void showEvent(QShowEvent* event) override;

private:
    void send_request();
    void send_again_or_give_up();
    void end();

    SceneReadCursor cursor_;
    QTimer resend_timer_;
    QProgressBar* bar_ = nullptr;
    QString give_up_text_;
    Warning warning_;
    bool started = false;
    bool ended_ = false;
};
