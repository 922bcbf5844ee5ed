#pragma once

#include "DeviceReplies.h"
#include "FrameDispatcher.h"
#include "FrameParser.h"
#include "LinkTimings.h"
#include "SerialPortList.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

typedef signed char schar;

// The device link: owns the serial port or uses the HID device, writes every
// command frame and parses every reply. Lives in its own thread; every slot
// runs there.
class WriteWorker : public QObject {
    Q_OBJECT
public:
    explicit WriteWorker(QObject* parent = nullptr);
    ~WriteWorker() override;

    // Every queued slot call arrives here.
    bool event(QEvent* e) override;

    void set_port_lister(SerialPortLister lister);
    void set_timings(const LinkTimings& timings);

    // Closes whatever link is open, without signals. Runs in the worker
    // thread; LinkShutdown calls it there at exit.
    Q_INVOKABLE void shutdown();
    // Ends the event loop of the thread the worker runs in, after the calls
    // queued before. Called by name: a queued functor would be made by the
    // caller's thread and deleted by this one with only Qt's locks between.
    Q_INVOKABLE void quit_thread();
    // Answers with si_queue_passed after the calls queued before; called by
    // name for the same reason.
    Q_INVOKABLE void pass_queue();

    void write_frame(const QByteArray& frame);
    bool parse_frame();

    QByteArray scene_collector;
    QByteArray firmware_image;
    bool save_local_armed = false;
    bool save_whole_armed = false;
    bool expect_device_info = false;
    QByteArray model_magic;
    FrameParser receive_buffer;      // received bytes not yet parsed
    QByteArray scene_send_data;

signals:
    void si_link_res(bool res);
    void si_Receive();
    void si_Heartstop();
    void si_error(int errortype);
    void si_system_reload();
    void si_reload_outChannel_data(uchar channel_id);
    void si_channel_load_success();
    void si_Mix_load_success();
    void si_Eq_data_success();
    void si_reload_source();
    void si_update_source(uchar in, uchar mix);
    void si_reload_mix_high_data(int out_id);
    void si_reload_mix_blc_data(int out_id);
    void si_reload_eq_data(int channel_id, int eq_id);
    void si_dev_msg(QString name);
    void si_hear_msg(schar devid, QString name, QString mcuName);
    void si_scene_name(int sceneId, QString name);
    void si_mcu_msg(int sceneId, int big, int smalls);
    void si_mcu_res(int sceneId, int big);
    void si_delete_process(int percent);
    void si_save_process(int percent);
    void si_open_res(bool res);
    void si_curdev_removed();
    void si_master_vol(int vol);
    void si_master_mute(uchar mute);
    void si_mcu_intoUpgrade();
    void si_mcu_outUpgrade();
    void si_mcu_totalBlocks(ushort blocks);
    void si_mcu_curBlocks(ushort index);
    void si_afmModel_change(uchar index);
    void si_reopen_res(bool res);
    void si_process_chanel_function(int out_id, int resetType, int ispeq);
    // A scene file or firmware image could not be read; its buffer is empty.
    void si_file_read_failed(QString path);
    // The armed scene file was written (true) or could not be (false).
    void si_scene_saved(bool ok);
    void si_queue_passed();

public slots:
    // Link.
    void sl_dev_linked();
    void sl_dev_dislinked();
    void sl_dev_removed(QString portName);
    void sl_dev_reopen();
    void sl_oneDev_linked(QString name);
    void sl_receive_msg();
    void sl_receive_msg_HID(QByteArray da);

    // Commands.
    void sl_outchannel_set_gain(int channel_id, float gain);
    void sl_outchannel_set_delay(int channel_id, float delay);
    void sl_outchannel_set_hpassFreq(int channel_id, int freq);
    void sl_outchannel_set_hpassSlope(int channel_id, uchar slope);
    void sl_outchannel_set_hpassType(int channel_id, uchar type);
    void sl_outchannel_set_lpassFreq(int channel_id, int freq);
    void sl_outchannel_set_lpassSlope(int channel_id, uchar slope);
    void sl_outchannel_set_lpassType(int channel_id, uchar type);
    void sl_outchannel_set_phase(int channel_id, bool phase);
    void sl_outchannel_set_mute(int channel_id, bool mute);
    void sl_outchannel_set_type(int channel_id, uchar type);
    void sl_mainout_data(uint gain, uchar mute);
    void sl_channel_eq_set_freq(int channel_id, int bqf_id, int freq);
    void sl_channel_eq_set_q(int channel_id, int bqf_id, float qValue);
    void sl_channel_eq_set_gain(int channel_id, int bqf_id, float gain);
    void sl_channel_eq_set_freqgain(int channel_id, int bqf_id, int freq, float gain);
    void sl_mix_high(int out_id, int input_id, int percent);
    void sl_mix_ble(int out_id, int input_id, int percent);
    void sl_mix_coax(int out_id, int input_id, int percent);
    void sl_mix_low(int out_id, int input_id, int percent);
    void sl_main_mix_source(uchar mainStype, uchar mixStype);
    void sl_system_set_linked(int type);
    void sl_system_set_noisegate();
    void sl_system_set_dbs();
    void sl_system_set_amp(uchar afm_model);
    void sl_system_set_attenuation_ration(int value);
    void sl_channel_reset();
    void sl_channel_clear();
    void sl_system_set_btg();
    void sl_deletePreset(int index);
    void sl_chanel_function(int channel_id, uchar resetType, uchar ispeq);
    void sl_get_allPresetMsg();
    void sl_factory_reset();
    void sl_heart(QByteArray data);
    void sl_request_data(QByteArray requesetMsg);
    void sl_mcu_send_scenedata(int sceneId, int msgIndex);
    void sl_mcu_binData(int index);

    // Payload loaders.
    void sl_writefile();
    // A scene file already read and checked by the window: its blocks are cut
    // from these bytes, so what was checked is what is sent.
    void sl_scene_file_data(QByteArray file);
    void sl_binFile(QString fileName);
    // The image as the GUI read it, padded into blocks; no second read, so
    // the blocks sent are the blocks the GUI counted.
    void sl_binImage(QByteArray fileBytes);

    // Scene collector.
    void sl_ready_saveScene(int type);
    // The scene save dialog has ended, whatever its outcome.
    void sl_end_saveScene();

    // Declared for the interface only; they do nothing.
    void sl_outChannel_data_withpass(int channel_id, QByteArray data);
    void sl_outChannel_data(int channel_id, float gain, float delay, bool mute, bool phase, int type);
    void sl_outChannel_xover(int channel_id, int hfreq, int htype, int hslope, int lfreq, int ltype, int lslope);
    void sl_outchannel_hpass(int channel_id, int freq, int type, int slope);
    void sl_outchannel_lpass(int channel_id, int freq, int type, int slope);
    void sl_mix_high_wholein(int out_id, QByteArray data);
    void sl_mix_bcl_whole(int out_id, QByteArray data);
    void sl_mix_source(int sourceType);
    void sl_main_source(int sourceType);
    void sl_system_set_data(QByteArray data);
    void sl_system_set_preset(int preset_index);
    void sl_system_save_preset(int preset_index);
    void sl_system_delete_preset(int preset_index);
    void sl_preset_rename(QString name);
    void sl_get_dev_msg();

private:
    void open_serial();
    void open_hid();
    bool probe_port(const QString& name);
    bool wait_for_device_frame();
    void configure_port(const QString& name);
    bool close_serial();
    bool close_hid();
    void write_serial(const QByteArray& frame);
    void write_hid(const QByteArray& frame);
    void drain_receive_buffer();
    void log_slot(const char* name);

    QSerialPort* serial_port = nullptr;
    QString serial_port_name;        // the name the port was opened by
    SerialPortLister port_lister_;
    LinkTimings timings_;
    FrameDispatcher dispatcher_;
    DeviceReplies replies_;
};
