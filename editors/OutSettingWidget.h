#pragma once

#include "DeviceTables.h"
#include "ui_OutSettingWidget.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

class QAction;
class QActionGroup;
class QMenu;

// The strip through which one output is edited: select button, speaker
// position, gain (box and slider), mute, polarity and delay. Every edit is
// stored in the output's record at once; while a device is connected it is
// also announced by a si_up2dev_ signal for the worker. The position menu
// only reports choices (si_channel_type_changed); the main window answers
// with take_position / clear_position on every strip.
class OutSettingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPositionCount = kSpeakerPositionCount;   // codes 0-26
    static constexpr int kGainTimerMs = 500;

    explicit OutSettingWidget(int output_index, QWidget* parent = nullptr);

    int output_index() const { return output_index_; }

    // Name of a position code; empty for a code outside 0-26.
    static QString speaker_position_name(int code);

    // Shown without storing or sending anything.
    void load_values(int index, float gain, float delay_ms, bool mute, bool phase);
    void show_gain(float gain);
    void show_mute(bool mute);
    void set_delay_unit(int unit);
    void set_link_marked(bool on);
    void set_select_enabled(bool on);

    // The position menu.
    QAction* position_action(int code) const;
    int position_of_action(const QAction* action) const;   // -1 for another action
    int current_position() const;
    void take_position(int channel_id, int code);
    void clear_position(int channel_id, int code);
    void mark_position_taken(int code);
    void release_position(int code);
    void reset_position_menu();
    void retranslate_position_menu();

signals:
    void si_channel_selecte(int _channel_id);
    void si_channel_type_changed(int channel_id, int type, bool selected);
    void si_linkout_update_gain(int _channel_id, float gain);
    void si_up2dev_gain(int _channel_id, float gain);
    void si_up2dev_delay(int _channel_id, float delay);
    void si_up2dev_mute(int _channel_id, bool mute);
    void si_up2dev_phase(int _channel_id, bool phase);

public slots:
    void on_selectBtn_toggled(bool checked);
    void on_gainDspin_valueChanged(double value);
    void on_gainSlider_valueChanged(int value);
    void on_muteBtn_toggled(bool checked);
    void on_phaseBtn_toggled(bool checked);
    void on_delayDspin_valueChanged(double value);
    void sl_menuBtn_clicked();
    void sl_null_act();
    void sl_front_left_tweeter();
    void sl_front_left_midrange();
    void sl_front_left_woofer();
    void sl_front_left_midrange_tweeter();
    void sl_front_left_midrange_woofer();
    void sl_front_left_full();
    void sl_front_right_tweeter();
    void sl_front_right_midrange();
    void sl_front_right_woofer();
    void sl_front_right_midrange_tweeter();
    void sl_front_right_midrange_woofer();
    void sl_front_right_full();
    void sl_rear_left_tweeter();
    void sl_rear_left_woofer();
    void sl_rear_left_full();
    void sl_rear_right_tweeter();
    void sl_rear_right_woofer();
    void sl_rear_right_full();
    void sl_ctweeter();
    void sl_cwoofer();
    void sl_cfull();
    void sl_l_subwoofer();
    void sl_r_subwoofer();
    void sl_f_subwoofer();
    void sl_rear_left_midrange();
    void sl_rear_right_midrange();
    void sl_timer_gain();
    void sl_ResizeWindow(int iWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_position_name(const QString& name);
    void fit_position_button(const QString& name);
    int frame_inner_width() const;
    void keep_text_heights();
    struct MenuText {
        QAction* action;
        const char* source;
    };
    struct MenuPosition {
        int code;
        const char* text;
    };
    using PositionSlot = void (OutSettingWidget::*)();

    void setup_strip();
    void build_position_menu();
    QMenu* new_position_menu();
    QAction* add_header(QMenu* menu, QActionGroup* group, const char* text);
    void add_positions(QMenu* menu, const QList<MenuPosition>& entries);
    static PositionSlot position_slot(int code);
    void apply_menu_style(double scale);
    void choose_position(int code);

    void show_gain_in_box(double gain);
    void show_gain_on_slider(double gain);
    void show_phase(bool phase);
    void set_phase_text(bool phase);
    void show_delay(float delay_ms);
    void clear_stored_mute();
    void slider_pressed();
    void slider_released();
    bool bridged_second_output() const;

    void set_position_enabled(int code, bool on);
    bool position_enabled(int code) const;
    void release_front(int code);
    void release_rear(int code);
    void release_centre(int code);
    void release_subwoofer(int code);
    void free_side_if_unheld(int code);

    int output_index_;
    int strip_width_ = 0;   // as the window's scale sets it; 0 until then
    Ui::OutSettingWidgetClass form_;
    QTimer gain_timer_;
    bool slider_held_ = false;
    QAction* current_action_ = nullptr;

    QList<QMenu*> menus_;
    std::array<QAction*, kPositionCount> position_actions_{};
    QList<MenuText> menu_texts_;
};
