#pragma once

// The main window of one model against the simulated device over a
// pseudo-terminal, with every long wait scaled down. For suites that link
// tavro_mainwindow and tavro_sim.

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

class WindowBench {
public:
    // The heartbeat and the link-loss waits a tenth of the program's or
    // less: short, but long enough for a device answering under the
    // sanitizers.
    static MainWindowSetup fast_setup(const QStringList& ports)
    {
        MainWindowSetup s;
        s.window.heartbeat_ms = 200;
        s.window.heart_out_ms = 1500;
        s.window.long_op_ms = 3000;
        s.link.serial_pause_ms = 5;
        s.link.probe_wait_ms = 300;
        s.link.reader_idle_ms = 5;
        s.ports = [ports] { return ports; };
        return s;
    }

    // Scene re-sends far apart enough that a working device never sees one.
    static SceneTimings patient_scenes()
    {
        SceneTimings t;
        t.resend_ms = 2000;
        t.end_pause_ms = 20;
        return t;
    }

    // Globals back to a fresh start of the program with this model; the
    // records are rebuilt by the window.
    static void reset_program_state(int model)
    {
        release_device_records();
        model_index = model;
        lr_link = false;
        device_connected = false;
        current_output = 0;
        delay_unit = 0;
        master_volume = 0;
        master_mute = 0;
        btg_on = false;
        amp_mode = 0;
        link_type = 0;
        ui_language = 0;
    }

    explicit WindowBench(int model, bool with_port = true) : device(model), pty(device)
    {
        readback = SimReadBackResponder::install(device);
        TavroResources::init();
        ScreenMetrics::set_override(QSize(1920, 1080));
        reset_program_state(model);
        setup = fast_setup(with_port ? QStringList{pty.port_name()} : QStringList{});
    }
    ~WindowBench()
    {
        window.reset();
        ScreenMetrics::clear_override();
    }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    // Builds the window (settings file of the working directory read).
    TAVRO& build()
    {
        window = std::make_unique<TAVRO>(setup);
        return *window;
    }

    // Shows the window, whose first show connects and reads the device
    // back; true once the read-back has ended and the heartbeat runs.
    bool show_and_connect(int timeout_ms = 30000)
    {
        if (!window)
            build();
        window->show();
        return QTest::qWaitFor([this] { return connected(); }, timeout_ms);
    }

    bool connected() const
    {
        return window && device_connected && !window->connect_read_running && window->heart_timer->isActive();
    }

    SimDevice device;
    SimPty pty;
    std::shared_ptr<SimReadBackOptions> readback;
    MainWindowSetup setup;
    std::unique_ptr<TAVRO> window;
};
