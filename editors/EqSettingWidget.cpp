#include "EqSettingWidget.h"

#include "DeviceData.h"
#include "QTable.h"
#include "ScaledRoom.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kSendDelayMs = 500;
constexpr float kGainOnThreshold = 0.01f;    // below this a band counts as 0 dB
constexpr double kGainSliderScale = 10.0;    // the slider carries gain x 10
constexpr int kWidthPerWindowWidth = 850;    // column width = window width x 850 / 37944
constexpr int kWindowWidthDivisor = 37944;
constexpr double kDesignWindowWidth = 1224.0;  // the window width the column is drawn for
constexpr int kGainSliderTravel = 53;          // the gain handle's travel in the column as drawn
constexpr double kTieTolerance = 1e-9;       // Q values have three decimals
constexpr int kLineEditSideMargin = 2;      // what QLineEdit keeps clear on each side of its text
constexpr int kCursorWidth = 1;             // the line edit keeps room for its cursor after the text
const char* const kSelectedStyle = "QLabel{color:#077feb;}";
const char* const kUnselectedStyle = "QLabel{color:#a3a3a3;}";
const QList<int> kGainTicks{-120, -60, 0, 60, 120};

bool is_output(int output) { return output >= 0 && output < output_count(); }

bool band_is_on(float gain) { return std::fabs(gain) >= kGainOnThreshold; }

int slider_position(double gain) { return static_cast<int>(std::lround(gain * kGainSliderScale)); }

int q_table_index(double q)
{
    for (int i = 0; i < kQTableSize; ++i)
        if (q_table[i] == q)
            return i;
    return -1;
}

// The nearer table entry, the larger one on a tie. A value outside the table
// (the box's range keeps it in) takes the nearer end, never a Q of 0.
double snap_to_q_table(double v)
{
    for (int i = kQTableSize - 1; i >= 1; --i) {
        const double lower = q_table[i];
        const double upper = q_table[i - 1];
        if (lower <= v && v <= upper)
            return (upper - v) <= (v - lower) + kTieTolerance ? upper : lower;
    }
    return v > q_table.front() ? q_table.front() : q_table.back();
}

// The font a box's line edit draws in, for setting on the edit again. The
// style sheet hands the box's form font (its family, at the sheet's pixel
// size) down to the edit as values only: the edit's own font names just
// the pixel size. A font set on a widget takes every attribute it does not
// name from the application font, so a plain copy set back would draw in
// the application's family. The copy names all it holds.
QFont shown_font(const QLineEdit* edit)
{
    QFont font = edit->font();
    font.resolve(QFont::AllPropertiesResolved);
    return font;
}
} // namespace

EqSettingWidget::EqSettingWidget(int bqf_id, QWidget* parent) : QWidget(parent), bqf_id_(bqf_id)
{
    ui.setupUi(this);
    const QList<QWidget*> column{ui.radioButton, ui.qDspin, ui.gainDspin, ui.gainSlider, ui.freqSpin, ui.label};
    for (QWidget* w : column) {
        ui.verticalLayout->setAlignment(w, Qt::AlignHCenter);
        install_press_filter(w);
    }
    ui.label->setText(QString::number(bqf_id + 1));
    use_whole_width_for_values();
    ui.gainSlider->set_tick_values(kGainTicks);
    set_selected(false);
    connect(ui.qDspin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &EqSettingWidget::sl_ValueChange_qDspin);
}

// Five-digit frequencies (10000 Hz and up) and the widest Q and gain fill
// the narrow column: the line edit's own side margins, kept clear beside the
// text, would cut off their last digit. Negative text margins give those
// pixels back to the text. A box sets its field's text with the field's
// signals blocked, so each value shown here is fitted where it is set; the
// field's own signal covers what the user types.
void EqSettingWidget::use_whole_width_for_values()
{
    for (QAbstractSpinBox* box : value_boxes())
        if (QLineEdit* edit = box->findChild<QLineEdit*>()) {
            edit->setTextMargins(-kLineEditSideMargin, 0, -kLineEditSideMargin, 0);
            connect(edit, &QLineEdit::textChanged, this, [this, box] { fit_shown_value(box); });
        }
}

QList<QAbstractSpinBox*> EqSettingWidget::value_boxes() const
{
    return {ui.qDspin, ui.gainDspin, ui.freqSpin};
}

// A press into the text of a spin box reaches its line edit, not the box.
void EqSettingWidget::install_press_filter(QWidget* w)
{
    w->installEventFilter(this);
    if (qobject_cast<QAbstractSpinBox*>(w))
        if (QLineEdit* edit = w->findChild<QLineEdit*>())
            edit->installEventFilter(this);
}

void EqSettingWidget::load_values(int freq, float gain, float q)
{
    const QSignalBlocker block_freq(ui.freqSpin);
    const QSignalBlocker block_q(ui.qDspin);
    const QSignalBlocker block_radio(ui.radioButton);
    ui.freqSpin->setValue(freq);
    ui.qDspin->setValue(q);
    show_gain(gain);
    ui.radioButton->setChecked(band_is_on(gain));
    fit_shown_value(ui.freqSpin);
    fit_shown_value(ui.qDspin);
}

void EqSettingWidget::set_geq_mode(bool geq)
{
    ui.qDspin->setEnabled(!geq);
    ui.freqSpin->setEnabled(!geq);
}

void EqSettingWidget::set_selected(bool on)
{
    selected_ = on;
    ui.label->setStyleSheet(on ? kSelectedStyle : kUnselectedStyle);
}

void EqSettingWidget::on_radioButton_toggled(bool checked)
{
    const int output = current_output;
    const BandValues band = read_band(output, bqf_id_);
    if (!band_is_on(band.gain)) {
        const QSignalBlocker block(ui.radioButton);
        ui.radioButton->setChecked(false);
        return;
    }
    const float shown = checked ? band.gain : 0.0f;
    show_gain(shown);
    // A gain send still waiting would switch the band back on in the device.
    if (!checked)
        cancel_send(gain_timers_, output);
    emit si_eq_changed(bqf_id_, 1, band.freq, band.q, shown);
    if (device_connected)
        emit si_up2dev_eq_gain(output, bqf_id_, shown);
}

void EqSettingWidget::on_gainDspin_valueChanged(double value)
{
    select_if_needed();
    value = ui.gainDspin->drop_negative_zero(value);
    fit_shown_value(ui.gainDspin);
    {
        const QSignalBlocker block(ui.gainSlider);
        ui.gainSlider->setValue(slider_position(value));
    }
    store_gain(static_cast<float>(value));
}

void EqSettingWidget::on_gainSlider_valueChanged(int value)
{
    select_if_needed();
    const double gain = value / kGainSliderScale;
    {
        const QSignalBlocker block(ui.gainDspin);
        ui.gainDspin->setValue(gain);
    }
    fit_shown_value(ui.gainDspin);
    store_gain(static_cast<float>(gain));
}

void EqSettingWidget::on_freqSpin_valueChanged(int value)
{
    fit_shown_value(ui.freqSpin);
    select_if_needed();
    const int output = current_output;
    set_band_freq_linked(output, bqf_id_, value);
    report_band_changed(output);
    start_send(freq_timers_, output);
}

// The arrow keys move the box by 0.0001: such a nudge becomes one step along
// the table; any other value snaps to the nearest entry.
double EqSettingWidget::q_for_box_value(double dvalue) const
{
    const int n = q_table_index(last_q_);
    if (n > 0 && last_q_ < dvalue && dvalue < q_table[n - 1])
        return q_table[n - 1];
    if (n >= 0 && n < kQTableSize - 1 && q_table[n + 1] < dvalue && dvalue < last_q_)
        return q_table[n + 1];
    return snap_to_q_table(dvalue);
}

void EqSettingWidget::sl_ValueChange_qDspin(double dvalue)
{
    const double q = q_for_box_value(dvalue);
    last_q_ = q;
    {
        const QSignalBlocker block(ui.qDspin);
        ui.qDspin->setValue(q);
    }
    fit_shown_value(ui.qDspin);
    select_if_needed();
    const int output = current_output;
    set_band_q_linked(output, bqf_id_, static_cast<float>(q));
    report_band_changed(output);
    start_send(q_timers_, output);
}

void EqSettingWidget::sl_gain_valueChanged(int channel_id)
{
    if (device_connected && is_output(channel_id))
        emit si_up2dev_eq_gain(channel_id, bqf_id_, read_band(channel_id, bqf_id_).gain);
}

void EqSettingWidget::sl_q_valueChanged(int channel_id)
{
    if (device_connected && is_output(channel_id))
        emit si_up2dev_eq_qValue(channel_id, bqf_id_, read_band(channel_id, bqf_id_).q);
}

void EqSettingWidget::sl_freq_valueChanged(int channel_id)
{
    if (device_connected && is_output(channel_id))
        emit si_up2dev_eq_freq(channel_id, bqf_id_, read_band(channel_id, bqf_id_).freq);
}

void EqSettingWidget::sl_ResizeWindow(int iHeight)
{
    const int width = iHeight * kWidthPerWindowWidth / kWindowWidthDivisor;
    setMinimumWidth(width);
    setMaximumWidth(width);
    keep_text_heights();
    ScaledRoom::keep_slider_travel(ui.gainSlider, kGainSliderTravel, iHeight / kDesignWindowWidth);
    for (QAbstractSpinBox* box : value_boxes())
        fit_shown_value(box);
}

// The column's controls have an Ignored height: on a short window the
// slider keeps its share and the button's circle or a box's digits would be
// cut at the top and bottom. Each keeps the height its style needs.
void EqSettingWidget::keep_text_heights()
{
    ScaledRoom::keep_style_height({ui.radioButton, ui.qDspin, ui.gainDspin, ui.freqSpin, ui.label});
}

// A long value ("28.852", "-12.0", "20000") fills the narrow column; where
// the shown text is wider than the column, its letters move closer together
// by what it lacks, so that no digit is cut off. Shorter texts keep their
// spacing.
void EqSettingWidget::fit_shown_value(QAbstractSpinBox* box)
{
    QLineEdit* edit = box->findChild<QLineEdit*>();
    if (!edit)
        return;
    box->ensurePolished();
    QFont font = shown_font(edit);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QString text = edit->text();
    const QMargins margins = edit->textMargins();
    const int room = maximumWidth() - 2 * kLineEditSideMargin - margins.left() - margins.right() - kCursorWidth;
    const int lack = QFontMetrics(font).horizontalAdvance(text) - room;
    if (lack > 0 && text.size() > 1)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -double(lack) / (text.size() - 1));
    if (font != edit->font())
        edit->setFont(font);
}

bool EqSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        emit si_eq_selected(bqf_id_, true);
    return QWidget::eventFilter(watched, event);
}

void EqSettingWidget::select_if_needed()
{
    if (!selected_)
        emit si_eq_selected(bqf_id_, true);
}

void EqSettingWidget::report_band_changed(int output)
{
    const BandValues band = read_band(output, bqf_id_);
    emit si_eq_changed(bqf_id_, 1, band.freq, band.q, band.gain);
}

// Stores a gain edited in the box or on the slider and shows whether the
// band is on.
void EqSettingWidget::store_gain(float gain)
{
    const int output = current_output;
    set_band_gain_linked(output, bqf_id_, gain);
    {
        const QSignalBlocker block(ui.radioButton);
        ui.radioButton->setChecked(band_is_on(gain));
    }
    report_band_changed(output);
    start_send(gain_timers_, output);
}

void EqSettingWidget::show_gain(float gain)
{
    const QSignalBlocker block_slider(ui.gainSlider);
    const QSignalBlocker block_box(ui.gainDspin);
    ui.gainSlider->setValue(slider_position(gain));
    ui.gainDspin->setValue(ui.gainDspin->without_negative_zero(gain));
    fit_shown_value(ui.gainDspin);
}



// The first edit of a value on an output starts that output's wait; later
// edits within it only change what will be sent.
void EqSettingWidget::start_send(SendTimers& timers, int output)
{
    QTimer*& timer = timers.by_output[output];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kSendDelayMs);
        // Never early: one frame per value and output per wait.
        timer->setTimerType(Qt::PreciseTimer);
        const SendSlot send = timers.send;
        connect(timer, &QTimer::timeout, this, [this, send, output] { (this->*send)(output); });
    }
    if (!timer->isActive())
        timer->start();
}

void EqSettingWidget::cancel_send(SendTimers& timers, int output)
{
    if (QTimer* timer = timers.by_output.value(output))
        timer->stop();
}
