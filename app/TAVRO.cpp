/*
 * Builds the main window in one fixed order: the form and event filters, the widgets set for the
 * chosen model, the strips and band editors with their focus order, the worker moved into its own
 * thread, the pickers, menus and connections, the link timers, the device records, the saved
 * settings and translation, and the scaled size. The worker must exist before the pickers and the
 * HID reader connect to it, and the menus before the saved link type checks one of their actions.
 * The lookups at the end find strips and band editors by their place in the form's layouts.
 */
#include "TAVRO.h"

#include "DeviceCommands.h"
#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "HidReadThread.h"
#include "OutSettingWidget.h"
#include "OutputStripSync.h"
#include "PresetLoadDlg.h"
#include "PresetSaveDlg.h"
#include "ScreenMetrics.h"
#include "SettingsFile.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTranslator>

namespace {
// Indexed by model_index, so the chosen model must be 0, 1 or 2.
const char* const kModelNames[] = {"D-PL410", "D-PL412", "D-PL416"};
// The curve rows shown per model: one per output.
constexpr int kCurveRowCount = 16;
// Crossover slider stops: 30 positions between neighbouring frequencies.
constexpr int kXoverPositionsPerStep = 30;
const QList<int> kXoverStops = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
// Added as an eleventh stop for every model except index 2, whose sliders end at 20000.
constexpr int kHighXoverStop = 40000;
// Seven tick values from -60 to 6, each 11 apart.
const QList<int> kMasterTicks = {-60, -49, -38, -27, -16, -5, 6};
constexpr int kDesignWidth = 1920;
// The normal window size on a 1920-pixel-wide screen; other widths scale both sides in proportion.
constexpr int kNormalWidth = 1224;
constexpr int kNormalHeight = 730;

const char* const kDevLinkStyle =
    "QPushButton{background-color: #ec2929;color:#ffffff}"
    "                              "
    "QPushButton:hover{background-color: #42c423;}"
    "                              "
    "QPushButton:checked{background-color: #42c423;}";
const char* const kMuteStyle =
    "QPushButton::checked{background-color:qlineargradient(x1:0, y1:0, x2:0, y2:1,stop:0 #f54a4a,stop:1 #b12323) }";
}

// Delegates with the default waits and the system's serial port list.
TAVRO::TAVRO(QWidget* parent) : TAVRO(MainWindowSetup{}, parent) {}

TAVRO::TAVRO(const MainWindowSetup& setup, QWidget* parent) : QWidget(parent), setup_(setup)
{
    construct();
}

TAVRO::~TAVRO()
{
    shutdown();
}

void TAVRO::construct()
{
    ui.setupUi(this);

    // The window and each listed widget pass their events through this window's eventFilter first.
    installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(ui.logoLab), static_cast<QWidget*>(ui.bankLab),
                       static_cast<QWidget*>(ui.mainVolSlider), static_cast<QWidget*>(ui.hpass_slider),
                       static_cast<QWidget*>(ui.lpass_slider), static_cast<QWidget*>(ui.mainVol_menuBtn),
                       static_cast<QWidget*>(ui.mixVol_menuBtn)})
        w->installEventFilter(this);
    setWindowFlag(Qt::FramelessWindowHint);

    init_widgets();

    // Parented to the application, so the translator lives until the application ends rather than
    // only as long as the window.
    translator = new QTranslator(QCoreApplication::instance());

    // Neither gets a parent, since Qt cannot move an object that has one to another thread.
    worker_thread = new QThread;
    worker = new WriteWorker;
    worker->set_port_lister(setup_.ports);
    worker->set_timings(setup_.link);
    // From here the worker's slots run in worker_thread when they are reached through queued
    // connections.
    worker->moveToThread(worker_thread);
    worker_thread->start(QThread::InheritPriority);

    // The pickers built in here connect to the worker's signals, so the worker must already exist.
    build_dialogs();
    build_menus();
    connect_worker();
    build_scene_flow();
    // The worker thread reads these connections when it runs a queued call.
    TsanHandover::release();
    build_link_timers();

    // Called for its effect; the returned instance is not kept.
    DeviceData::instance();
    create_device_records();

    refresh_master_widgets();
    refresh_strips();
    select_start_output();

    // A saved link type checks the HID or UART action, and the link-type group exists only after
    // build_menus.
    if (auto checked = SettingsFile().load_into_globals()) {
        (*checked == kLinkHid ? hid_action : uart_action)->setChecked(true);
    }
    // The reader forwards what it reads to the worker, so it is started only after the worker.
    if (link_type == kLinkHid)
        ensure_hid_reader();

    install_start_translator();

    ui.bankLab->setText(tr("当前音效") + QStringLiteral("：") + tr("自定义"));

    known_screen_width = ScreenMetrics::width();
    known_screen_height = ScreenMetrics::height();
    // Example: a 2560-pixel screen gives 2560 * 1224 / 1920 = 1632 by 2560 * 730 / 1920 = 973,
    // with integer division.
    apply_scaled_style(known_screen_width * kNormalWidth / kDesignWidth,
                       known_screen_width * kNormalHeight / kDesignWidth, true);
    watch_screen();
    watch_ports();

    setFocus(Qt::ActiveWindowFocusReason);
}

void TAVRO::init_widgets()
{
    ui.horizontalLayout_28->setAlignment(ui.volTypeBtn, Qt::AlignHCenter);
    ui.mainVol_vlay2->setAlignment(ui.mainVol_muteBtn, Qt::AlignHCenter);
    ui.mainVol_vlay2->setAlignment(ui.mainVolSpin, Qt::AlignHCenter);
    ui.outListVlay->setAlignment(Qt::AlignHCenter);

    ui.minBtn->setIcon(QIcon(QStringLiteral(":/TAVRO/resource/png/minimize.ico")));
    ui.maxBtn->setIcon(QIcon(QStringLiteral(":/TAVRO/resource/png/maxmize.ico")));
    ui.closeBtn->setIcon(QIcon(QStringLiteral(":/TAVRO/resource/png/close.ico")));
    ui.mainVol_muteBtn->setIcon(QIcon(QStringLiteral(":/TAVRO/resource/png/voice.png")));

    ui.mainVol_muteBtn->setStyleSheet(QString::fromLatin1(kMuteStyle));
    ui.devLinkBtn->setStyleSheet(QString::fromLatin1(kDevLinkStyle));

    ui.mainVolSlider->set_tick_values(kMasterTicks);

    for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(ui.mainVolSpin),
                                  static_cast<QAbstractSpinBox*>(ui.hpass_freq_spin),
                                  static_cast<QAbstractSpinBox*>(ui.lpass_freqSpin)}) {
        box->setContextMenuPolicy(Qt::NoContextMenu);
        // Without keyboard tracking, valueChanged fires on Enter or focus loss, not on every typed
        // digit, so a partly typed number is never acted on.
        box->setKeyboardTracking(false);
    }

    QList<QWidget*> no_focus = {ui.hpass_butterBtn, ui.hpass_besselBtn, ui.hpass_linkBtn, ui.lpass_butterBtn,
                                ui.lpass_besselBtn, ui.lpass_linkBtn,   ui.mainVol_muteBtn, ui.scrollArea,
                                ui.scrollArea_2};
    // Row n's check button is the form's "check<n>", found through curve_button(n - 1).
    for (int n = 1; n <= kCurveRowCount; ++n)
        no_focus << curve_button(n - 1);
    for (QWidget* w : no_focus)
        w->setFocusPolicy(Qt::NoFocus);
    // Click focus: these take focus from a mouse click but never from Tab.
    for (QWidget* w : {static_cast<QWidget*>(ui.hpass_slider), static_cast<QWidget*>(ui.hpass_funcBtn),
                       static_cast<QWidget*>(ui.lpass_slider), static_cast<QWidget*>(ui.lpass_funcBtn),
                       static_cast<QWidget*>(ui.minBtn), static_cast<QWidget*>(ui.maxBtn),
                       static_cast<QWidget*>(ui.closeBtn), static_cast<QWidget*>(ui.fileBtn),
                       static_cast<QWidget*>(ui.optionBtn), static_cast<QWidget*>(ui.mixerBtn),
                       static_cast<QWidget*>(ui.eqResetBtn), static_cast<QWidget*>(ui.eqRecoveryBtn),
                       static_cast<QWidget*>(ui.p_geqBtn), static_cast<QWidget*>(ui.presetLoadBtn),
                       static_cast<QWidget*>(ui.presetSaveBtn), static_cast<QWidget*>(ui.modelBtn),
                       static_cast<QWidget*>(ui.btgBtn), static_cast<QWidget*>(ui.outResetBtn),
                       static_cast<QWidget*>(ui.outLinkBtn), static_cast<QWidget*>(ui.devLinkBtn),
                       static_cast<QWidget*>(ui.mainVol_menuBtn), static_cast<QWidget*>(ui.mixVol_menuBtn),
                       static_cast<QWidget*>(ui.mainVolSlider), static_cast<QWidget*>(ui.volTypeBtn)})
        w->setFocusPolicy(Qt::ClickFocus);

    const int model = model_index;
    ui.devNameLab->setText(QString::fromLatin1(kModelNames[model]));
    if (model == 0)
        ui.btgBtn->hide();
    // A copy of the ten shared stops; both sliders get the same list.
    QList<int> stops = kXoverStops;
    if (model != 2)
        stops << kHighXoverStop;
    ui.hpass_slider->set_steps(stops, kXoverPositionsPerStep);
    ui.lpass_slider->set_steps(stops, kXoverPositionsPerStep);

    // All 16 rows start unchecked, including rows that apply_model_limits hides later.
    for (int i = 0; i < kCurveRowCount; ++i) {
        QPushButton* button = curve_button(i);
        button->setStyleSheet(QStringLiteral("QPushButton{border:0;}"));
        button->setIconSize(QSize(kCheckIconSize, kCheckIconSize));
        button->setIcon(QIcon(QStringLiteral(":/TAVRO/resource/png/unchecked.png")));
    }
}

void TAVRO::build_dialogs()
{
    // The focus chain is built in form order: master volume, each strip's gain then delay, the
    // high-pass frequency, the band boxes, the low-pass frequency.
    spin_focus_chain = {ui.mainVolSpin};
    connect_spin_keys(ui.mainVolSpin);
    build_strips();
    connect_spin_keys(ui.hpass_freq_spin);
    spin_focus_chain << ui.hpass_freq_spin;
    build_band_editors();
    connect_spin_keys(ui.lpass_freqSpin);
    spin_focus_chain << ui.lpass_freqSpin;
    apply_model_limits();
    build_pickers();
    build_held_timers();
}

void TAVRO::build_strips()
{
    for (int i = 0; i < output_count(); ++i) {
        auto* strip = new OutSettingWidget(i);
        ui.outSettingLay->addWidget(strip);
        connect_strip(strip);
        // findChild by object name returns null when a strip lacks the box, and that null is still
        // appended.
        spin_focus_chain << strip->findChild<QWidget*>(QStringLiteral("gainDspin"))
                         << strip->findChild<QWidget*>(QStringLiteral("delayDspin"));
    }
}

void TAVRO::build_band_editors()
{
    QList<EqSettingWidget*> editors;
    for (int j = 0; j < kBandCount; ++j) {
        auto* editor = new EqSettingWidget(j);
        ui.eqs_hlay->addWidget(editor);
        connect_band_editor(editor);
        editors << editor;
    }
    // Grouped by field: every band's Q box, then every gain, then every frequency, not band by
    // band.
    for (EqSettingWidget* e : editors)
        spin_focus_chain << e->q_box();
    for (EqSettingWidget* e : editors)
        spin_focus_chain << e->gain_box();
    for (EqSettingWidget* e : editors)
        spin_focus_chain << e->freq_box();
}

void TAVRO::apply_model_limits()
{
    const int shown_rows = output_count();
    // Rows from output_count() on are hidden: if output_count() is 12, checkwidget13 to
    // checkwidget16 go.
    for (int i = shown_rows; i < kCurveRowCount; ++i)
        findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(i + 1))->hide();
    ui.hpass_freq_spin->setMaximum(max_xover_freq);
    ui.lpass_freqSpin->setMaximum(max_xover_freq);
    model_magic = DeviceCommands::model_magic(model_index);
}

void TAVRO::build_pickers()
{
    load_picker = new PresetLoadDlg(this);
    save_picker = new PresetSaveDlg(this);
    // A renamed scene reaches both pickers; deletions from either picker go to the same slot.
    connect(worker, &WriteWorker::si_scene_name, load_picker, &PresetLoadDlg::sl_preset_rename);
    connect(worker, &WriteWorker::si_scene_name, save_picker, &PresetSaveDlg::sl_preset_rename);
    connect(load_picker, &PresetLoadDlg::si_delete_preset, this, &TAVRO::sl_delete_preset);
    connect(load_picker, &PresetLoadDlg::si_load_preset, this, &TAVRO::sl_load_preset);
    connect(save_picker, &PresetSaveDlg::si_delete_preset, this, &TAVRO::sl_delete_preset);
    connect(save_picker, &PresetSaveDlg::si_savePreset, this, &TAVRO::sl_save_preset);
}

void TAVRO::build_held_timers()
{
    // Takes the member by reference so the new timer is stored in it; the timers repeat every
    // held_send_ms (500 by default) for as long as they run.
    auto make = [this](QTimer*& timer, void (TAVRO::*slot)()) {
        timer = new QTimer(this);
        timer->setInterval(setup_.window.held_send_ms);
        connect(timer, &QTimer::timeout, this, slot);
    };
    make(main_gain_timer, &TAVRO::sl_timer_mainGain);
    make(hpass_timer, &TAVRO::sl_timer_hpassFreq);
    make(lpass_timer, &TAVRO::sl_timer_lpassFreq);
}

void TAVRO::build_link_timers()
{
    heart_timer = new QTimer(this);
    heart_timer->setInterval(setup_.window.heartbeat_ms);
    // The two loss timers are single-shot: each fires at most once per arming.
    heart_out_timer = new QTimer(this);
    heart_out_timer->setInterval(setup_.window.heart_out_ms);
    heart_out_timer->setSingleShot(true);
    long_op_timer = new QTimer(this);
    long_op_timer->setInterval(setup_.window.long_op_ms);
    long_op_timer->setSingleShot(true);
    connect(heart_timer, &QTimer::timeout, this, &TAVRO::sl_heart_timer);
    connect(heart_out_timer, &QTimer::timeout, this, [this] { on_heart_out_timeout(); });
    connect(long_op_timer, &QTimer::timeout, this, [this] { on_long_op_timeout(); });
}

void TAVRO::select_start_output()
{
    // Cleared first, so selecting output 0 starts with no edited strip.
    selected_strip = nullptr;
    sl_outchannel_selected(0);
}

void TAVRO::ensure_hid_reader()
{
    // A second call keeps the first reader.
    if (hid_reader)
        return;
    hid_reader = new HidReadThread;
    hid_reader->set_timings(setup_.link);
    // A signal emitted from a thread other than the worker's is queued into the worker's thread.
    connect(hid_reader, &HidReadThread::si_readText, worker, &WriteWorker::sl_receive_msg_HID);
    hid_reader->start(QThread::HighestPriority);
}

OutSettingWidget* TAVRO::find_strip(int output) const
{
    // Checked against both output_count() and the layout's item count; strips were added in output
    // order, so layout item i is strip i.
    if (output < 0 || output >= output_count() || output >= ui.outSettingLay->count())
        return nullptr;
    QLayoutItem* item = ui.outSettingLay->itemAt(output);
    return item ? qobject_cast<OutSettingWidget*>(item->widget()) : nullptr;
}

QList<OutSettingWidget*> TAVRO::strips() const
{
    QList<OutSettingWidget*> list;
    // Holds output_count() entries; an entry is null where find_strip finds no strip.
    for (int i = 0; i < output_count(); ++i)
        list << find_strip(i);
    return list;
}

OutSettingWidget* TAVRO::find_partner_strip(int output) const
{
    return OutputStripSync::find_partner_strip(strips(), output);
}

EqSettingWidget* TAVRO::find_band_editor(int id) const
{
    // Linear scan; the first editor with a matching id wins, as the first selected one does below.
    for (int i = 0; i < ui.eqs_hlay->count(); ++i) {
        auto* editor = qobject_cast<EqSettingWidget*>(ui.eqs_hlay->itemAt(i)->widget());
        if (editor && editor->bqf_id() == id)
            return editor;
    }
    return nullptr;
}

EqSettingWidget* TAVRO::find_selected_band_editor() const
{
    for (int i = 0; i < ui.eqs_hlay->count(); ++i) {
        auto* editor = qobject_cast<EqSettingWidget*>(ui.eqs_hlay->itemAt(i)->widget());
        if (editor && editor->is_selected())
            return editor;
    }
    return nullptr;
}

QPushButton* TAVRO::curve_button(int output) const
{
    // Row buttons are named check1 to check16, one above the zero-based output.
    return findChild<QPushButton*>(QStringLiteral("check%1").arg(output + 1));
}
