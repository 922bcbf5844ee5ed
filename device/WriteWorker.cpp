/*
 * Runs the device link in the worker thread. It opens a link of the kind link_type selects: for
 * serial, it probes every listed port with heartbeats until one answers with a whole frame; for
 * HID, it opens the device under hid_mutex. write_frame sends each command frame on that link.
 * Received bytes go into receive_buffer, and each whole frame found there goes to dispatcher_,
 * which replies_ fills at construction. Command slots each build one frame and write it at once
 * without waiting for an answer. The loaders fill scene_send_data and firmware_image, from which
 * the block slots later cut frames.
 */
#include "WriteWorker.h"

#include "DeviceCommands.h"
#include "DeviceFrameScan.h"
#include "DeviceGlobals.h"
#include "FrameCodec.h"
#include "HidLink.h"
#include "TsanHandover.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaType>
#include <QThread>

namespace {
// Each candidate port gets up to this many heartbeats before the next port is tried.
constexpr int kProbesPerPort = 3;
constexpr qint32 kBaudRate = 115200;

const QByteArray& heartbeat_body()
{
    // The length is given explicitly so that all three bytes are kept, whatever their values. The
    // array is built once, on first use.
    static const QByteArray body("\x02\x40\x02", 3);
    return body;
}

// noquote keeps QString lines from being wrapped in quotes in the log.
void log_line(const QString& line) { qDebug().noquote() << line; }
} // namespace

WriteWorker::WriteWorker(QObject* parent)
    : QObject(parent),
      model_magic(DeviceCommands::model_magic(model_index)),
      port_lister_(SerialPortList::system_ports),
      replies_(*this)
{
    // Registering the name lets queued signals that carry schar, such as si_hear_msg, be
    // marshalled across threads.
    qRegisterMetaType<schar>("schar");
    // Installed before any frame is parsed, so every frame that parse_frame finds reaches the
    // reply handlers.
    replies_.install(dispatcher_);
}

WriteWorker::~WriteWorker() = default;

bool WriteWorker::event(QEvent* e)
{
    // Acquire before the slot runs, so that what the sending thread released before queuing is
    // ordered before this slot reads it. Release afterwards, so that what the slot wrote is
    // ordered for the next hand-over.
    TsanHandover::acquire();
    const bool handled = QObject::event(e);
    TsanHandover::release();
    return handled;
}

void WriteWorker::set_port_lister(SerialPortLister lister) { port_lister_ = std::move(lister); }
void WriteWorker::set_timings(const LinkTimings& timings) { timings_ = timings; }

void WriteWorker::log_slot(const char* name) { log_line(QString::fromLatin1(name)); }

// ---- write path ----

void WriteWorker::write_frame(const QByteArray& frame)
{
    // An empty frame writes nothing on either link and logs nothing.
    if (frame.isEmpty())
        return;
    // link_type is read once per frame. A value that names neither link drops the frame.
    switch (link_type.load()) {
    case kLinkSerial: write_serial(frame); break;
    case kLinkHid: write_hid(frame); break;
    default: break;
    }
}

void WriteWorker::write_serial(const QByteArray& frame)
{
    // Without an open port the frame is dropped without a log line.
    if (!serial_port || !serial_port->isOpen())
        return;
    log_line(QStringLiteral("PC write ") + FrameCodec::hex_plain(frame));
    const qint64 written = serial_port->write(frame);
    serial_port->flush();
    // A short write is logged as a failure and is not retried.
    if (written == frame.size())
        log_line(QStringLiteral("PC write success size ") + QString::number(written));
    else
        log_line(QStringLiteral("PC write failed ") + serial_port->errorString());
    // The pause follows every serial frame, including failed ones, so successive frames are spaced
    // by serial_pause_ms.
    QThread::msleep(static_cast<unsigned long>(timings_.serial_pause_ms));
}

void WriteWorker::write_hid(const QByteArray& frame)
{
    log_line(QStringLiteral("PC write ") + FrameCodec::hex_plain(frame));
    QString failure;
    {
        // The lock covers every chunk of the frame. Another holder of hid_mutex therefore cannot
        // interleave reports or close the handle in the middle of a frame.
        std::lock_guard<FifoMutex> hold(hid_mutex);
        if (!hid_handle) {
            failure = QStringLiteral("no HID device open");
        } else {
            for (const QByteArray& chunk : FrameCodec::hid_chunks(frame)) {
                const int result = write_hid_report(hid_handle, reinterpret_cast<const unsigned char*>(chunk.constData()),
                                                    static_cast<size_t>(chunk.size()));
                // The first chunk that fails stops the rest of the frame. hidapi's error text is
                // used when there is any, and a fixed text otherwise.
                if (result < 0) {
                    failure = hid_api().error(hid_handle);
                    if (failure.isEmpty())
                        failure = QStringLiteral("report not written");
                    break;
                }
            }
        }
    }
    // The result is logged after the lock is released, so the lock is held only for the writes.
    if (failure.isEmpty())
        log_line(QStringLiteral("PC write success"));
    else
        log_line(QStringLiteral("PC write failed ") + failure);
}

// ---- receive path ----

// The serial port's own event calls this, not event() above: the same
// hand-over is stated here.
void WriteWorker::sl_receive_msg()
{
    TsanHandover::acquire();
    if (serial_port) {
        const QByteArray bytes = serial_port->readAll();
        log_line(QStringLiteral(" receive_msg:  ") + FrameCodec::hex_dump(bytes));
        // Bytes are appended before draining. A partial frame stays in the buffer until the rest
        // of it arrives.
        receive_buffer.append(bytes);
        drain_receive_buffer();
    }
    TsanHandover::release();
}

void WriteWorker::sl_receive_msg_HID(QByteArray da)
{
    receive_buffer.append(da);
    log_line(QStringLiteral(" receive_msg:  ") + FrameCodec::hex_dump(da));
    drain_receive_buffer();
}

void WriteWorker::drain_receive_buffer()
{
    // One read can hold several frames. The loop runs until the parser reports that nothing more
    // can be taken, so each frame is dispatched in order.
    while (parse_frame()) {
    }
}

bool WriteWorker::parse_frame()
{
    const FrameParser::Step step = receive_buffer.parse_frame();
    // si_Receive is emitted only after a frame was dispatched, not for a step that only consumed
    // bytes.
    if (step.frame) {
        dispatcher_.dispatch(step.payload);
        emit si_Receive();
    }
    return step.again;
}

// ---- opening and closing ----

void WriteWorker::sl_dev_linked()
{
    // Clearing these buffers keeps a partial frame, scene blocks, or scene answers from the
    // previous link from mixing with the new one.
    receive_buffer.clear();
    scene_send_data.clear();
    scene_collector.clear();
    switch (link_type.load()) {
    case kLinkSerial: open_serial(); break;
    case kLinkHid: open_hid(); break;
    default: break;
    }
}

void WriteWorker::configure_port(const QString& name)
{
    serial_port->setPortName(name);
    serial_port->setBaudRate(kBaudRate, QSerialPort::AllDirections);
    serial_port->setDataBits(QSerialPort::Data8);
    serial_port->setStopBits(QSerialPort::OneStop);
    serial_port->setFlowControl(QSerialPort::NoFlowControl);
}

// Waits for a whole device frame; bytes that are not one (an echo, another
// device's chatter) do not count as an answer.
bool WriteWorker::wait_for_device_frame()
{
    QElapsedTimer clock;
    clock.start();
    // Bytes read here are consumed for the probe only and never reach receive_buffer. The wait
    // uses what is left of probe_wait_ms; for example, with 500 ms and 300 ms already spent, it
    // waits at most 200 ms more.
    QByteArray received = serial_port->readAll();
    while (!DeviceFrameScan::contains_frame(received)) {
        const qint64 remaining = timings_.probe_wait_ms - clock.elapsed();
        if (remaining <= 0 || !serial_port->waitForReadyRead(static_cast<int>(remaining)))
            return false;
        received.append(serial_port->readAll());
    }
    return true;
}

bool WriteWorker::probe_port(const QString& name)
{
    // The port may still be open from the previous candidate, and its settings can only be changed
    // before it is opened.
    serial_port->close();
    log_line(QStringLiteral("dev_port->close"));
    configure_port(name);
    serial_port->setParity(QSerialPort::NoParity);
    if (!serial_port->open(QIODevice::ReadWrite))
        return false;
    // The name is recorded as soon as the port opens. If no port answers, open_serial clears it
    // through close_serial.
    serial_port_name = name;
    log_line(QStringLiteral("dev_port->open"));
    for (int probe = 0; probe < kProbesPerPort; ++probe) {
        log_line(QStringLiteral("sl_heart"));
        // write_frame routes by link_type, which is kLinkSerial whenever this path is reached from
        // sl_dev_linked.
        write_frame(DeviceCommands::heartbeat(heartbeat_body()));
        if (wait_for_device_frame())
            return true;
    }
    return false;
}

void WriteWorker::open_serial()
{
    log_line(QStringLiteral("dev_linked_UART"));
    // The port list is taken once, before probing begins.
    const QStringList ports = port_lister_();
    if (!serial_port)
        serial_port = new QSerialPort(this);
    else
        disconnect(serial_port, &QSerialPort::readyRead, this, &WriteWorker::sl_receive_msg);
    for (const QString& name : ports) {
        if (probe_port(name)) {
            // The first port that answers wins, and only from then on do its bytes go to
            // sl_receive_msg.
            connect(serial_port, &QSerialPort::readyRead, this, &WriteWorker::sl_receive_msg);
            emit si_open_res(true);
            return;
        }
    }
    // No port answered, or the list was empty: the port object is deleted and the result is false.
    close_serial();
    emit si_open_res(false);
}

void WriteWorker::open_hid()
{
    log_line(QStringLiteral("dev_linked_HID"));
    bool opened = false;
    {
        std::lock_guard<FifoMutex> hold(hid_mutex);
        // An already open handle is reused rather than opened again.
        if (!hid_handle)
            hid_handle = hid_api().open(hid_vendor_id(), hid_product_id());
        opened = hid_handle != nullptr;
    }
    log_line(opened ? QStringLiteral("hid_open  true") : QStringLiteral("hid_open  false"));
    emit si_open_res(opened);
}

bool WriteWorker::close_serial()
{
    if (!serial_port)
        return false;
    // The slot is disconnected before the port is deleted. The return value tells callers whether
    // a port existed at all.
    disconnect(serial_port, &QSerialPort::readyRead, this, &WriteWorker::sl_receive_msg);
    serial_port->close();
    delete serial_port;
    serial_port = nullptr;
    serial_port_name.clear();
    return true;
}

bool WriteWorker::close_hid()
{
    std::lock_guard<FifoMutex> hold(hid_mutex);
    if (!hid_handle)
        return false;
    hid_api().close(hid_handle);
    hid_handle = nullptr;
    return true;
}

void WriteWorker::shutdown()
{
    // Unlike sl_dev_dislinked, this emits nothing.
    close_serial();
    close_hid();
}

void WriteWorker::quit_thread()
{
    // Under ThreadSanitizer, this releases what the thread wrote, for the thread that waits for it
    // to finish.
    TsanHandover::release();
    QThread::currentThread()->quit();
}

void WriteWorker::pass_queue() { emit si_queue_passed(); }

void WriteWorker::sl_dev_dislinked()
{
    const bool serial_closed = close_serial();
    const bool hid_closed = close_hid();
    // si_curdev_removed is emitted only when a link was actually open.
    if (serial_closed || hid_closed)
        emit si_curdev_removed();
}

void WriteWorker::sl_dev_removed(QString portName)
{
    if (link_type == kLinkSerial) {
        // A removal of any other port, or a removal while no port is held, is ignored.
        if (!serial_port || serial_port_name != portName)
            return;
        log_line(QStringLiteral("current dev removed"));
        // Buffered bytes are dropped before the port is closed and deleted.
        serial_port->clear();
        close_serial();
        emit si_curdev_removed();
    } else if (link_type == kLinkHid) {
        const unsigned short vendor = hid_vendor_id();
        const unsigned short product = hid_product_id();
        // Enumeration lists devices by id only. If any entry still matches, the device is taken to
        // be present and the handle is kept.
        for (const HidDeviceEntry& entry : hid_api().enumerate(vendor, product)) {
            if (entry.vendor_id == vendor && entry.product_id == product)
                return;
        }
        if (close_hid())
            emit si_curdev_removed();
    }
}

void WriteWorker::sl_dev_reopen()
{
    if (!serial_port) {
        emit si_open_res(false);
        return;
    }
    serial_port->clear();
    serial_port->close();
    // The port is reopened with its existing name and settings, and the result is reported through
    // si_open_res.
    emit si_open_res(serial_port->open(QIODevice::ReadWrite));
}

void WriteWorker::sl_oneDev_linked(QString name)
{
    if (!serial_port)
        serial_port = new QSerialPort(this);
    // UniqueConnection keeps repeated calls from connecting the slot twice. This path opens the
    // named port directly, without probing it.
    connect(serial_port, &QSerialPort::readyRead, this, &WriteWorker::sl_receive_msg, Qt::UniqueConnection);
    serial_port->close();
    configure_port(name);
    const bool opened = serial_port->open(QIODevice::ReadWrite);
    if (opened)
        serial_port_name = name;
    emit si_open_res(opened);
}

// ---- commands ----

void WriteWorker::sl_outchannel_set_gain(int channel_id, float gain)
{
    // Each command slot logs its own name, writes one frame built from its arguments, and returns
    // without waiting for an answer.
    log_slot("sl_outchannel_set_gain");
    write_frame(DeviceCommands::output_gain(channel_id, gain));
}

void WriteWorker::sl_outchannel_set_delay(int channel_id, float delay)
{
    log_slot("sl_outchannel_set_delay");
    write_frame(DeviceCommands::output_delay(channel_id, delay));
}

void WriteWorker::sl_outchannel_set_hpassFreq(int channel_id, int freq)
{
    log_slot("sl_outchannel_set_hpassFreq");
    // The body of the high-pass frequency command is also logged as hex before the frame is
    // written.
    log_line(FrameCodec::hex_plain(DeviceCommands::output_hp_freq_body(channel_id, freq)));
    write_frame(DeviceCommands::output_hp_freq(channel_id, freq));
}

void WriteWorker::sl_outchannel_set_hpassSlope(int channel_id, uchar slope)
{
    log_slot("sl_outchannel_set_hpassSlope");
    write_frame(DeviceCommands::output_hp_slope(channel_id, slope));
}

void WriteWorker::sl_outchannel_set_hpassType(int channel_id, uchar type)
{
    log_slot("sl_outchannel_set_hpassType");
    write_frame(DeviceCommands::output_hp_type(channel_id, type));
}

void WriteWorker::sl_outchannel_set_lpassFreq(int channel_id, int freq)
{
    log_slot("sl_outchannel_set_lpassFreq");
    write_frame(DeviceCommands::output_lp_freq(channel_id, freq));
}

void WriteWorker::sl_outchannel_set_lpassSlope(int channel_id, uchar slope)
{
    log_slot("sl_outchannel_set_lpassSlope");
    write_frame(DeviceCommands::output_lp_slope(channel_id, slope));
}

void WriteWorker::sl_outchannel_set_lpassType(int channel_id, uchar type)
{
    log_slot("sl_outchannel_set_lpassType");
    write_frame(DeviceCommands::output_lp_type(channel_id, type));
}

void WriteWorker::sl_outchannel_set_phase(int channel_id, bool phase)
{
    log_slot("sl_outchannel_set_phase");
    write_frame(DeviceCommands::output_phase(channel_id, phase));
}

void WriteWorker::sl_outchannel_set_mute(int channel_id, bool mute)
{
    log_slot("sl_outchannel_set_mute");
    write_frame(DeviceCommands::output_mute(channel_id, mute));
}

void WriteWorker::sl_outchannel_set_type(int channel_id, uchar type)
{
    log_slot("sl_outchannel_set_type");
    write_frame(DeviceCommands::output_position(channel_id, type));
}

void WriteWorker::sl_mainout_data(uint gain, uchar mute)
{
    log_slot("sl_mainout_data");
    write_frame(DeviceCommands::master(gain, mute));
}

void WriteWorker::sl_channel_eq_set_freq(int channel_id, int bqf_id, int freq)
{
    log_slot("sl_channel_eq_set_freq");
    write_frame(DeviceCommands::eq_freq(channel_id, bqf_id, freq));
}

void WriteWorker::sl_channel_eq_set_q(int channel_id, int bqf_id, float qValue)
{
    log_slot("sl_channel_eq_set_q");
    write_frame(DeviceCommands::eq_q(channel_id, bqf_id, qValue));
}

void WriteWorker::sl_channel_eq_set_gain(int channel_id, int bqf_id, float gain)
{
    log_slot("sl_channel_eq_set_gain");
    write_frame(DeviceCommands::eq_gain(channel_id, bqf_id, gain));
}

void WriteWorker::sl_channel_eq_set_freqgain(int channel_id, int bqf_id, int freq, float gain)
{
    log_slot("sl_channel_eq_set_freqgain");
    write_frame(DeviceCommands::eq_freq_gain(channel_id, bqf_id, freq, gain));
}

void WriteWorker::sl_mix_high(int out_id, int input_id, int percent)
{
    log_slot("sl_mix_high");
    write_frame(DeviceCommands::mix_high(out_id, input_id, percent));
}

void WriteWorker::sl_mix_ble(int out_id, int input_id, int percent)
{
    log_slot("sl_mix_ble");
    write_frame(DeviceCommands::mix_bluetooth(out_id, input_id, percent));
}

void WriteWorker::sl_mix_coax(int out_id, int input_id, int percent)
{
    log_slot("sl_mix_coax");
    write_frame(DeviceCommands::mix_coaxial(out_id, input_id, percent));
}

void WriteWorker::sl_mix_low(int out_id, int input_id, int percent)
{
    log_slot("sl_mix_low");
    write_frame(DeviceCommands::mix_low(out_id, input_id, percent));
}

void WriteWorker::sl_main_mix_source(uchar mainStype, uchar mixStype)
{
    log_slot("sl_main_mix_source");
    write_frame(DeviceCommands::sources(mainStype, mixStype));
}

void WriteWorker::sl_system_set_linked(int type)
{
    log_slot("sl_system_set_linked");
    // lr_link, like noise_gate_on, dynamic_bass_on and btg_on below, is state read at the time of
    // the call, not an argument.
    write_frame(DeviceCommands::system_link(lr_link, type));
}

void WriteWorker::sl_system_set_noisegate()
{
    log_slot("sl_system_set_noisegate");
    write_frame(DeviceCommands::system_noise_gate(noise_gate_on));
}

void WriteWorker::sl_system_set_dbs()
{
    log_slot("sl_system_set_dbs");
    write_frame(DeviceCommands::system_dynamic_bass(dynamic_bass_on));
}

void WriteWorker::sl_system_set_amp(uchar afm_model)
{
    log_slot("sl_system_set_amp");
    write_frame(DeviceCommands::system_amp_mode(afm_model));
}

void WriteWorker::sl_system_set_attenuation_ration(int value)
{
    log_slot("sl_system_set_attenuation_ration");
    write_frame(DeviceCommands::system_attenuation(value));
}

void WriteWorker::sl_channel_reset()
{
    log_slot("sl_channel_reset");
    write_frame(DeviceCommands::reset_outputs());
}

void WriteWorker::sl_channel_clear()
{
    log_slot("sl_channel_clear");
    write_frame(DeviceCommands::clear_outputs());
}

void WriteWorker::sl_system_set_btg()
{
    log_slot("sl_system_set_btg");
    write_frame(DeviceCommands::system_bridge(btg_on));
}

void WriteWorker::sl_deletePreset(int index)
{
    log_slot("sl_deletePreset");
    write_frame(DeviceCommands::delete_preset(index));
}

void WriteWorker::sl_chanel_function(int channel_id, uchar resetType, uchar ispeq)
{
    log_slot("sl_chanel_function");
    write_frame(DeviceCommands::eq_function(channel_id, resetType, ispeq));
}

void WriteWorker::sl_get_allPresetMsg()
{
    log_slot("sl_get_allPresetMsg");
    // The requests are written back to back. On serial, each one is still followed by the
    // configured pause.
    for (const QByteArray& frame : DeviceCommands::preset_name_requests())
        write_frame(frame);
}

void WriteWorker::sl_factory_reset()
{
    log_slot("sl_factory_reset");
    write_frame(DeviceCommands::factory_reset());
}

void WriteWorker::sl_heart(QByteArray data)
{
    log_slot("sl_heart");
    write_frame(DeviceCommands::heartbeat(data));
}

void WriteWorker::sl_request_data(QByteArray requesetMsg)
{
    log_slot("sl_request_data");
    // For a device info request, the flag is set and the heartbeat is stopped before the request
    // is written, so the answer that follows finds the flag already set.
    if (DeviceCommands::is_device_info_request(requesetMsg)) {
        expect_device_info = true;
        emit si_Heartstop();
    }
    write_frame(DeviceCommands::request(requesetMsg));
}

void WriteWorker::sl_mcu_send_scenedata(int sceneId, int msgIndex)
{
    log_slot("sl_mcu_send_scenedata");
    const QByteArray frame = DeviceCommands::scene_block(scene_send_data, sceneId, msgIndex);
    // An empty frame means the scene and message index fall outside scene_send_data. Nothing is
    // sent, and only a log line records it.
    if (frame.isEmpty()) {
        log_line(QStringLiteral("scene block outside the loaded data, not sent"));
        return;
    }
    write_frame(frame);
}

void WriteWorker::sl_mcu_binData(int index)
{
    log_slot("sl_mcu_binData");
    log_line(QStringLiteral("send   ") + QString::number(index) + QStringLiteral(" block  data"));
    const QByteArray frame = DeviceCommands::firmware_block(firmware_image, index);
    // An index outside the padded image yields no frame, so nothing is sent.
    if (frame.isEmpty()) {
        log_line(QStringLiteral("firmware block outside the image, not sent"));
        return;
    }
    write_frame(frame);
}

// ---- payload loaders ----

void WriteWorker::sl_writefile()
{
    // The buffer is cleared first, so a failed read leaves it empty instead of holding the
    // previous file's data.
    scene_send_data.clear();
    const QString path = scene_load_path.get();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log_line(QStringLiteral("scene file not readable ") + path);
        emit si_file_read_failed(path);
        return;
    }
    // Only the scene data taken from the file are kept, not the raw file bytes.
    scene_send_data = DeviceCommands::scene_data_of_file(file.readAll());
}

void WriteWorker::sl_scene_file_data(QByteArray file)
{
    scene_send_data = DeviceCommands::scene_data_of_file(file);
}

void WriteWorker::sl_binFile(QString fileName)
{
    // As with scene files, a failed read leaves no earlier image behind.
    firmware_image.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        log_line(QStringLiteral("firmware image not readable ") + fileName);
        emit si_file_read_failed(fileName);
        return;
    }
    firmware_image = DeviceCommands::padded_firmware(file.readAll());
}

void WriteWorker::sl_binImage(QByteArray fileBytes)
{
    firmware_image = DeviceCommands::padded_firmware(fileBytes);
}

// ---- scene collector ----

void WriteWorker::sl_ready_saveScene(int type)
{
    // replies_ does the arming; type 1 and type 2 choose the save, as kSaveLocal and kSaveWhole
    // define them.
    replies_.arm_scene_save(type);
}

void WriteWorker::sl_end_saveScene()
{
    // After this call, late scene answers are no longer collected and write no file.
    replies_.end_scene_save();
}

// ---- interface only ----

void WriteWorker::sl_outChannel_data_withpass(int, QByteArray) {}
void WriteWorker::sl_outChannel_data(int, float, float, bool, bool, int) {}
void WriteWorker::sl_outChannel_xover(int, int, int, int, int, int, int) {}
void WriteWorker::sl_outchannel_hpass(int, int, int, int) {}
void WriteWorker::sl_outchannel_lpass(int, int, int, int) {}
void WriteWorker::sl_mix_high_wholein(int, QByteArray) {}
void WriteWorker::sl_mix_bcl_whole(int, QByteArray) {}
void WriteWorker::sl_mix_source(int) {}
void WriteWorker::sl_main_source(int) {}
void WriteWorker::sl_system_set_data(QByteArray) {}
void WriteWorker::sl_system_set_preset(int) {}
void WriteWorker::sl_system_save_preset(int) {}
void WriteWorker::sl_system_delete_preset(int) {}
void WriteWorker::sl_preset_rename(QString) {}
void WriteWorker::sl_get_dev_msg() {}
