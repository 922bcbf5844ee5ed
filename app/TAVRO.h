#pragma once

#include "MainWindowSetup.h"
#include "ui_TAVRO.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class EqSettingWidget;
class HidReadThread;
class LinkProcessDlg;
class PortWatcher;
class OutSettingWidget;
class OutputLinkFlow;
class PresetLoadDlg;
class PresetSaveDlg;
class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QThread;
class QTimer;
class QTranslator;
class SceneFileFlow;
class UpgradeFlow;
class WriteWorker;

typedef signed char schar;

// The main window: the hub between the form's controls, the output strips,
// the band editors, the graph, the preset pickers, the menus and the worker,
// which runs in its own thread for the whole run. Its slots live in files
// by area (TAVRO_<area>.cpp).
class TAVRO : public QWidget {
    Q_OBJECT
public:
    explicit TAVRO(QWidget* parent = nullptr);
    // The same with other waits, serial port list or screen (tests).
    explicit TAVRO(const MainWindowSetup& setup, QWidget* parent = nullptr);
    ~TAVRO() override;

    // The orderly end: timers stopped, the link closed inside the worker, the
    // reader and the worker thread joined. Runs once; the destructor calls it.
    void shutdown();

    // Lookups by index; null when there is none.
    OutSettingWidget* find_strip(int output) const;
    OutSettingWidget* find_partner_strip(int output) const;
    EqSettingWidget* find_band_editor(int id) const;
    EqSettingWidget* find_selected_band_editor() const;
    QList<OutSettingWidget*> strips() const;

    Ui::TAVROClass ui;

    // Members other areas use; their meaning is told where they are used.
    QThread* worker_thread = nullptr;
    WriteWorker* worker = nullptr;
    HidReadThread* hid_reader = nullptr;
    QTranslator* translator = nullptr;
    PresetLoadDlg* load_picker = nullptr;
    PresetSaveDlg* save_picker = nullptr;
    QTimer* heart_timer = nullptr;
    QTimer* heart_out_timer = nullptr;
    QTimer* long_op_timer = nullptr;
    QTimer* main_gain_timer = nullptr;
    QTimer* hpass_timer = nullptr;
    QTimer* lpass_timer = nullptr;
    OutSettingWidget* selected_strip = nullptr;
    QList<QWidget*> spin_focus_chain;
    QByteArray model_magic;
    QString current_preset_name;
    bool first_show = true;
    bool link_busy = false;
    bool connect_read_running = false;
    QString device_name;
    QString mcu_name;
    bool main_gain_held = false;
    bool hpass_held = false;
    bool lpass_held = false;
    bool window_is_normal = true;
    QPoint drag_pos;
    bool drag_from_title = false;
    int known_screen_width = 0;
    int known_screen_height = 0;
    int scaled_width = 0;
    int scaled_height = 0;
    bool xover_send_on_refresh = false;

    // Menus and actions, in the order they are built.
    QMenu* file_menu = nullptr;
    QAction* load_local_action = nullptr;
    QAction* save_local_action = nullptr;
    QAction* load_whole_action = nullptr;
    QAction* save_whole_action = nullptr;
    QAction* statement_action = nullptr;
    QMenu* option_menu = nullptr;
    QAction* language_action = nullptr;
    QAction* senior_action = nullptr;
    QAction* upgrade_action = nullptr;
    QAction* factory_action = nullptr;
    QAction* about_action = nullptr;
    QMenu* language_menu = nullptr;
    QActionGroup* language_group = nullptr;
    QList<QAction*> language_actions;   // 简体中文, 繁体中文, English
    QAction* link_type_action = nullptr;
    QMenu* link_type_menu = nullptr;
    QActionGroup* link_type_group = nullptr;
    QAction* uart_action = nullptr;
    QAction* hid_action = nullptr;
    QMenu* input_source_menu = nullptr;
    QMenu* mix_source_menu = nullptr;
    QMenu* delay_unit_menu = nullptr;
    QMenu* hpass_slope_menu = nullptr;
    QMenu* lpass_slope_menu = nullptr;

    QList<QMenu*> menus() const;
    const MainWindowSetup& setup() const { return setup_; }

signals:
    void si_save_file(int type);
    void si_load_file(int type);
    void si_bin_file(QString fileName);
    void si_factory_recovery();
    void si_afm_model_update(uchar afm_model);
    void si_btg_update();
    void si_eq_update(int channelid, int bqf_id, float freq, float Q, float gain);
    void si_source_update(uchar inputsource, uchar mixsource);
    void si_outlink_update(int type);
    void si_mainout_param_update(uint maingain, uchar mute);
    void si_out_speakertype_update(int channel_id, uchar type);
    void si_channel_hpass_freq(int channel_id, uint freq);
    void si_channel_hpass_slope(int channel_id, uchar slope);
    void si_channel_hpass_type(int channel_id, uchar type);
    void si_channel_lpass_freq(int channel_id, uint freq);
    void si_channel_lpass_slope(int channel_id, uchar slope);
    void si_channel_lpass_type(int channel_id, uchar type);
    void si_channel_reset();
    void si_channel_clear();
    void si_channel_eqSetting(int channel_id, uchar resetType, uchar ispeq);
    void si_heart_request(QByteArray data);
    void si_dev_reopen();
    void si_dev_opens();
    void si_dev_close();
    void si_dev_removed(QString name);
    void si_ResizeWindow(int iWidth);

public slots:
    void on_closeBtn_clicked();
    void on_minBtn_clicked();
    void on_maxBtn_clicked();
    void on_mixerBtn_clicked();
    void on_presetLoadBtn_clicked();
    void on_presetSaveBtn_clicked();
    void on_modelBtn_clicked();
    void on_btgBtn_clicked();
    void on_outResetBtn_clicked();
    void sl_outLinkBtn_clicked();
    void on_devLinkBtn_toggled(bool checked);
    void on_mainVolSpin_valueChanged(int value);
    void on_mainVolSlider_valueChanged(int value);
    void on_mainVol_muteBtn_toggled(bool checked);
    void on_check1_toggled(bool checked);
    void on_check2_toggled(bool checked);
    void on_check3_toggled(bool checked);
    void on_check4_toggled(bool checked);
    void on_check5_toggled(bool checked);
    void on_check6_toggled(bool checked);
    void on_check7_toggled(bool checked);
    void on_check8_toggled(bool checked);
    void on_check9_toggled(bool checked);
    void on_check10_toggled(bool checked);
    void on_check11_toggled(bool checked);
    void on_check12_toggled(bool checked);
    void on_check13_toggled(bool checked);
    void on_check14_toggled(bool checked);
    void on_check15_toggled(bool checked);
    void on_check16_toggled(bool checked);
    void on_eqResetBtn_clicked();
    void on_eqRecoveryBtn_toggled(bool checked);
    void on_p_geqBtn_clicked();
    void sl_hpass_butterBtn_toggled(bool checked);
    void sl_hpass_besselBtn_toggled(bool checked);
    void sl_hpass_linkBtn_toggled(bool checked);
    void sl_hpass_slider_valueChanged(int value);
    void sl_hpass_freq_spin_valueChanged(int value);
    void sl_lpass_butterBtn_toggled(bool checked);
    void sl_lpass_besselBtn_toggled(bool checked);
    void sl_lpass_linkBtn_toggled(bool checked);
    void sl_lpass_slider_valueChanged(int value);
    void sl_lpass_freqSpin_valueChanged(int value);
    void on_mainVol_menuBtn_clicked();
    void on_mixVol_menuBtn_clicked();
    void on_volTypeBtn_clicked();
    void on_hpass_funcBtn_clicked();
    void on_lpass_funcBtn_clicked();
    void sl_load_loacl_scene();
    void sl_saveas_loacl_scene();
    void sl_load_whole_scene();
    void sl_save_whole_scene();
    void sl_ShowStatementDlg();
    void sl_language_change();
    void sl_LinkType_change();
    void sl_senior_setting();
    void sl_upgrade();
    void sl_factory_reset();
    void sl_about();
    void sl_inputSource_change();
    void sl_mixSource_change();
    void sl_delay_unit_change();
    void sl_hpass_slope_change();
    void sl_lpass_slope_change();
    void sl_update_outtype(int channel_id, int type, bool selected);
    void sl_outchannel_selected(int channel_id);
    void sl_update_channel_graphs(int index, bool checked);
    void sl_out_reset();
    void sl_out_clear();
    void sl_out_linked(int linktype);
    void sl_eq_reset();
    void sl_eq_type_changed();
    void sl_eq_pass();
    void update_pass_state();
    void sl_eq_recovery();
    void sl_reopen_ret();
    void load_hpass_data(int channel_id, int function, int freq, int slope);
    void load_lpass_data(int channel_id, int function, int freq, int slope);
    void load_bqf_data(int bqfid, int freq, float gain, float q);
    void sl_bqfItem_selected(int bqf_id);
    void sl_linkout_update_gain(int _channel_id, float gain);
    void sl_eq_changed(int bqf_id, int enable, float freq, float Q, float gain);
    void sl_eq_selected(int bqfid, int selected);
    void sl_update_inputSource(uchar in, uchar mix);
    void sl_heart_timer();
    void sl_heart_pcReceive(schar devid, QString name, QString mcuName);
    void sl_Receive();
    void sl_Heartstop();
    void sl_cur_scenemsg(int sceneId, QString name);
    void sl_update_mainVol(int vol);
    void sl_process_chanel_function(int out_id, int resetType, int ispeq);
    void sl_delete_preset(int index);
    void sl_load_preset(int index, QString name);
    void sl_save_preset(int index, QString name, bool renamed);
    void sl_dev_openRes(bool res);
    void sl_dev_reopne_res(bool res);
    void sl_curdev_removed();
    void sl_timer_mainGain();
    void sl_timer_hpassFreq();
    void sl_timer_lpassFreq();
    void sl_SpinBoxKeyLeft();
    void sl_SpinBoxKeyRight();

public:
    // Scales the interface for a window of width x height (chrome).
    void apply_scaled_style(int width, int height, bool centre);
    void toggle_maximised();
    // The display reported a change of its size or arrangement.
    void on_display_changed();

    // Function objects of the connection table.
    void on_graph_xover_changed(int channel_id, int enable, int type, int function, float freq, int slope);
    void on_amp_mode_changed(uchar index);
    void on_master_mute(uchar mute);
    void on_heart_out_timeout();
    void on_long_op_timeout();

    // ---- link control ----
    void open_link();
    void post_connect_read(bool after_reset);
    // A running read-back ends without a message (its link or the window is gone).
    void end_read_back_quietly();
    void factory_reset_confirmed();
    void clean_up_after_factory_reset();
    void on_port_arrived(const QString& name);
    void on_port_removed(const QString& name);
    bool open_pending = false;        // an open was asked for, its result not yet in
    bool open_res_busy = false;       // a link result is being handled
    QPointer<LinkProcessDlg> read_back_dialog;   // the read-back after a connection, while it runs
    PortWatcher* port_watcher = nullptr;

    // ---- shared steps of the long exchanges (link control) ----
    // One heartbeat at once and the ticks again, unless they already run.
    void resume_heartbeat();
    // Heartbeat and its loss timer stopped; the long exchange's timer armed.
    void pause_heartbeat();
    // devLinkBtn unchecked (signals blocked), "未连接".
    void show_unconnected();
    // The end of a failed read-back of a preset or scene load: the dialog
    // deleted, the link closed, the message shown.
    void on_load_error(QDialog* dialog, int code);

    // ---- device presets ----
    // bankLab := "当前音效：" + name; current_preset_name := name.
    void show_preset_name(const QString& name);
    // bankLab := "当前音效：自定义"; current_preset_name emptied.
    void show_no_preset();
    // The end of a preset exchange: the heartbeat again unless the link went.
    void resume_heartbeat_if_connected();
    // A request of a save went out: the long-exchange timer armed if idle.
    void watch_preset_request();
    // The read-back after a preset load has ended: every editor refilled.
    void on_preset_loaded(QDialog* dialog, const QString& name);

    // ---- refills (selection) ----
    // Refills every strip from the records.
    void refresh_strips();
    // Every editor and the graph refilled from the records after a
    // read-back or a load; the edited output stays.
    void refill_editors_from_records();
    // The strips, their position menus and the edited output's points and
    // curve from the records.
    void refill_strips_and_edited_curve();
    void refresh_master_widgets();

    // ---- crossover ----
    // The high-pass and low-pass panels are twins.
    enum class XoverSide { High, Low };
    // ---- scene files ----
    // Saves and loads scene files; made once with the window. Tests put
    // their own file dialogs and messages in through its hooks.
    SceneFileFlow* scene_flow = nullptr;
    void build_scene_flow();
    // The device holds the loaded file: the title names it, every editor
    // shows what the device reported.
    void on_scene_loaded(const QString& file_name);

    // ---- output linking ----
    void refresh_link_state();
    // The same display, as the master refill shows it.
    void refresh_link_button();
    // Unlinking, the direction dialog, copying and linking.
    OutputLinkFlow* link_flow();

    // ---- about ----
    // The heartbeat resumed once the worker has handled what was sent before.
    void resume_heartbeat_after_worker();

    // ---- languages ----
    // The texts of the form, the states, the menus, the pickers and the
    // strips in the installed language.
    void retranslate_window();
    // Starts and installs the translation of ui_language.
    void install_start_translator();
    // The Up/Down keys on the source buttons: direction 1 next, 0 previous.
    void step_input_source(int direction);
    void step_mix_source(int direction);
    // Creates and starts the HID reader once, when the HID link is in use.
    void ensure_hid_reader();

    // ---- firmware upgrade ----
    // Made at the first use of the menu action and kept for the run.
    UpgradeFlow* upgrade_flow = nullptr;
    void ensure_upgrade_flow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void construct();
    void init_widgets();
    void build_dialogs();
    void build_strips();
    void build_band_editors();
    void apply_model_limits();
    void build_pickers();
    void build_held_timers();
    void build_menus();
    void build_file_menu();
    void build_option_menu();
    void build_link_type_menu();
    void build_source_menus();
    void build_delay_unit_menu();
    void build_slope_menus();
    void connect_worker();
    void connect_form_controls();
    void connect_graph();
    void connect_window_to_worker();
    void connect_worker_to_window();
    void connect_strip(OutSettingWidget* strip);
    void connect_band_editor(EqSettingWidget* editor);
    void connect_spin_keys(QObject* box);
    void build_link_timers();
    void select_start_output();
    void watch_screen();

    // Link control.
    void watch_ports();
    void set_file_actions_enabled(bool on);
    void connect_read_back(LinkProcessDlg* dialog);
    void on_read_back_done(LinkProcessDlg* dialog);
    void on_read_back_error(LinkProcessDlg* dialog, int code);
    bool read_back_quiet_end = false;

    // Chrome.
    bool filter_window_event(QEvent* event);
    bool filter_title_label_event(QEvent* event);
    bool filter_held_slider_event(QObject* watched, QEvent* event);
    bool filter_source_button_event(QObject* watched, QEvent* event);
    void apply_scaled_sizes();
    void keep_panel_text_room();
    void align_band_captions();
    void keep_eq_button_room();
    void keep_crossover_panel_room(QWidget* panel, QToolButton* slope_button);
    int shrunk_below_design(int size) const;
    // Icon of a curve row's check button at the design size.
    static constexpr int kCheckIconSize = 12;
    // The title bar's logo as drawn for the design size; set at the
    // window's scale by apply_scaled_style.
    static constexpr const char* kLogoPicture = ":/TAVRO/resource/png/winLogo.png";
    void keep_title_and_master_room();
    void fade_out_and_close();

    // EQ-wide commands and output reset.
    void ask_eq_question(const QString& text, void (TAVRO::*on_sure)());
    void rebuild_edited_output();
    void redraw_reported_output(int output);
    void unlink_before_output_reset();
    void refill_after_output_reset();

    // Master controls.
    void show_master_mute_icon(bool muted);
    void unmute_master_on_screen();
    void choose_input_source(QAction* action);
    void choose_mix_source(QAction* action);
    void show_mix_button_colour(int input_code, int mix_code);
    void show_amp_mode();
    void show_bridge_mode();

    // Languages.
    void retranslate_form();
    void retranslate_states();
    void retranslate_source_menus();
    void retranslate_menu_actions();
    // Every text each EQ-wide button may show in the current language.
    QList<QPair<QPushButton*, QStringList>> eq_button_texts() const;

    // Selection.
    QPushButton* curve_button(int output) const;
    void show_curve_toggled(int output, bool checked);
    void show_delay_unit_name();
    void move_spin_focus(int step);
    void show_slope(QToolButton* button, QMenu* menu, int slope);
    void show_xover_type(QRadioButton* link_btn, QRadioButton* butter_btn, QRadioButton* bessel_btn, int slope,
                         int function, bool& type_shown);
    // The EQ-mode button, the band editors and the graph's Q handles set
    // for an EQ mode (0 parametric, 1 graphic) of the edited output.
    void show_eq_mode(int mode);

    // Crossover controls.
    // An output's side shown from loaded values (load_hpass_data / load_lpass_data).
    void load_xover_side(XoverSide side, int channel_id, int function, int freq, int slope);
    void xover_type_toggled(XoverSide side, int type_code, bool checked);
    void xover_slope_chosen(XoverSide side, QObject* action);
    void xover_freq_typed(XoverSide side, int value);
    void xover_slider_moved(XoverSide side, int value);
    void xover_held_send(XoverSide side);
    void show_xover_type_of_record(XoverSide side, int slope);

    MainWindowSetup setup_;
    bool shut_down_ = false;

    // Output linking.
    OutputLinkFlow* link_flow_ = nullptr;
};
