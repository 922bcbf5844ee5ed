#pragma once

// The main window of one model connected to the simulated device, for the
// tests of its editors: frames the device received are read by message
// type, modal dialogs are answered by a ModalRobot.

#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "FrameCodec.h"
#include "MessageType.h"
#include "ModalRobot.h"
#include "StockDoubleSpinBox.h"
#include "WindowBench.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTest>
#include <QTimer>

namespace editor_window {

constexpr int kFrameWaitMs = 5000;
constexpr int kSettleMs = 400;   // long enough for a stray frame to arrive
constexpr int kModel10 = 0;
constexpr int kModel12 = 1;
constexpr int kModel16 = 2;

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QList<QByteArray> hex_list(const QStringList& texts)
{
    QList<QByteArray> list;
    for (const QString& t : texts)
        list << hex(t.toLatin1().constData());
    return list;
}

class EditorWindow {
public:
    explicit EditorWindow(int model) : bench(model) {}

    // Shows the window, waits for its connection and its read-back, then
    // empties the device's log.
    bool connect()
    {
        if (!bench.show_and_connect())
            return false;
        QTest::qWait(kSettleMs);
        bench.device.clear_log();
        robot.seen.clear();   // the read-back's progress dialog
        return true;
    }

    TAVRO& window() { return *bench.window; }
    Ui::TAVROClass& ui() { return bench.window->ui; }

    // The payloads of one message type once `count` have arrived, after a
    // pause in which a further one would have shown.
    QList<QByteArray> payloads(uint8_t type, int count = 0)
    {
        static_cast<void>(
            QTest::qWaitFor([&] { return bench.device.received_of_type(type).size() >= count; }, kFrameWaitMs));
        QTest::qWait(kSettleMs);
        return bench.device.received_of_type(type);
    }

    // Band gain of the edited output through its editor, as the user types
    // it; the editor's delayed band frame is waited for and dropped.
    void type_band_gain(int band, float gain)
    {
        window().find_band_editor(band)->gain_box()->setValue(gain);
        payloads(MessageType::kEqBand, 1);
        bench.device.clear_log();
    }

    // A frame from the device, as if it had sent it by itself.
    void device_sends(const QByteArray& payload) { bench.pty.send_to_host(FrameCodec::device_frame(payload)); }

    // The robot's handler of a dialog class, replaced by a later call. It
    // runs once the robot's poll has returned, so that a dialog the handler
    // opens in its turn is met by the next poll.
    void on(const char* class_name, ModalRobot::Handler handler)
    {
        const QString name = QString::fromLatin1(class_name);
        if (!handlers_.contains(name))
            robot.on(class_name, [this, name](QWidget* dialog) {
                QTimer::singleShot(0, dialog, [this, name, dialog] { handlers_.value(name)(dialog); });
            });
        handlers_.insert(name, std::move(handler));
    }

    WindowBench bench;
    ModalRobot robot;

private:
    QMap<QString, ModalRobot::Handler> handlers_;
};

} // namespace editor_window
