/*
 * Builds the mixer dialog's grid of level cells and passes cell edits on. The constructor must
 * call build_captions, build_cells and build_header in that order: the header measures the caption
 * labels already in the grid, and fit_grid_width needs every cell in place to read the grid's
 * minimum width. Captions sit in grid column 0 and the cell of output o in column o + 1, and
 * cell() and row_caption() find widgets by that position. A cell edit reaches sl_mix_changed,
 * which stores the clamped level through MixerRows and emits the signal for the row's kind only
 * while device_connected is set.
 */
#include "MixWidgetDlg.h"

#include "DeviceData.h"
#include "MixChildWidget.h"
#include "MixerRows.h"

#include <QLabel>
#include <QScrollBar>
#include <algorithm>

namespace {

// Unscaled cell size. It is multiplied by dlg_scale and truncated, so at scale 1.5 a cell is 156
// by 30.
constexpr int kCellWidth = 104;
constexpr int kCellHeight = 20;
// The cell of output o sits one column to the right, in column o + 1.
constexpr int kCaptionColumn = 0;
// When sl_update_inoutsource disables a row, this sheet grays its caption.
const char* const kCaptionSheet = "QLabel:disabled{color:gray}";

} // namespace

MixWidgetDlg::MixWidgetDlg(QWidget* parent, double scale) : QDialog(parent), dlg_scale(scale)
{
    ui.setupUi(this);
    // The dialog deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("混音"));
    build_captions();
    build_cells();
    build_header();
    // Enables the rows of the current input source before the dialog is first shown.
    sl_update_inoutsource(static_cast<uchar>(get_input_source()), static_cast<uchar>(get_mix_source()));
}

MixChildWidget* MixWidgetDlg::cell(int row, int output) const
{
    // The + 1 skips the caption column. An empty position, or one holding some other widget, gives
    // null.
    QLayoutItem* item = ui.childGrid->itemAtPosition(row, output + 1);
    return item ? qobject_cast<MixChildWidget*>(item->widget()) : nullptr;
}

QWidget* MixWidgetDlg::row_caption(int row) const
{
    QLayoutItem* item = ui.childGrid->itemAtPosition(row, kCaptionColumn);
    return item ? item->widget() : nullptr;
}

QString MixWidgetDlg::caption_of(int row) const
{
    const MixerRows::Row r = MixerRows::row_at(row);
    // For stereo rows input 0 means left. For high-level rows it is the input index, and only the
    // default branch uses it.
    const bool left = r.input == 0;
    switch (r.kind) {
    case MixerRows::kLow: return left ? tr("低电平左") : tr("低电平右");
    case MixerRows::kBluetooth: return left ? tr("播放器/蓝牙左") : tr("播放器/蓝牙右");
    case MixerRows::kCoaxial: return left ? tr("光纤/同轴左") : tr("光纤/同轴右");
    // High-level captions count from 1, so input 0 shows the high-level text followed by 1.
    default: return QStringLiteral("%1%2").arg(tr("高电平")).arg(r.input + 1);
    }
}

void MixWidgetDlg::build_captions()
{
    for (int row = 0; row < MixerRows::row_count(); ++row) {
        auto* caption = new QLabel(caption_of(row));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QString::fromLatin1(kCaptionSheet));
        ui.childGrid->addWidget(caption, row, kCaptionColumn);
    }
}

void MixWidgetDlg::build_cells()
{
    const int width = static_cast<int>(dlg_scale * kCellWidth);
    const int height = static_cast<int>(dlg_scale * kCellHeight);
    for (int row = 0; row < MixerRows::row_count(); ++row) {
        const MixerRows::Row r = MixerRows::row_at(row);
        for (int o = 0; o < output_count(); ++o) {
            auto* c = new MixChildWidget;
            c->setFixedHeight(height);
            c->setFixedWidth(width);
            ui.childGrid->addWidget(c, row, o + 1);
            // The cell carries its kind, input and output, so its si_mix_change can name the
            // matrix entry that changed.
            c->cell_kind = r.kind;
            c->input_id = r.input;
            c->output_id = o;
            connect(c, &MixChildWidget::si_mix_change, this, &MixWidgetDlg::sl_mix_changed);
            connect(c->spin_box(), &StockSpinBox::si_SpinBoxKeyLeft, this, &MixWidgetDlg::sl_SpinBoxKeyLeft);
            connect(c->spin_box(), &StockSpinBox::si_SpinBoxKeyRight, this, &MixWidgetDlg::sl_SpinBoxKeyRight);
            // Spin boxes are appended row by row, and output by output within a row. The chain is
            // therefore in reading order, and move_focus walks along a row and then wraps to the
            // next one.
            cell_focus_chain.append(c->spin_box());
            // The starting state is the stored level, which level() has already clamped to 0-100.
            c->set_state(MixerRows::level(r.kind, r.input, o));
        }
    }
}

// The header row lies outside the grid's scroll area. The grid keeps its
// natural width (a spacer takes the rest), so the header lines up with its
// columns when its labels are as wide as the cells, its blank label spans
// the inner scroll area's frame, the grid's margin and the caption column,
// and it is spaced like the grid.
void MixWidgetDlg::build_header()
{
    const int cell_width = static_cast<int>(dlg_scale * kCellWidth);
    const auto add = [this](const QString& text, int width) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(width);
        ui.horizontalLayout->addWidget(label, 1);
    };
    // Polishing applies the caption style sheet, so the size hints measured below match what the
    // labels will show.
    ensurePolished();
    int caption_width = 0;
    for (int row = 0; row < MixerRows::row_count(); ++row)
        caption_width = std::max(caption_width, row_caption(row)->sizeHint().width());
    add(QString(), ui.scrollArea_2->frameWidth() + ui.horizontalLayout_2->contentsMargins().left() + caption_width);
    for (int o = 0; o < output_count(); ++o)
        add(QStringLiteral("%1%2").arg(QStringLiteral("OUT")).arg(o + 1), cell_width);
    // The header uses the grid's spacing, so each OUT label stays over its column.
    ui.horizontalLayout->setSpacing(ui.childGrid->horizontalSpacing());
    // The stretch keeps the labels packed to the left, as the grid's spacer does for the grid.
    ui.horizontalLayout->addStretch();
    fit_grid_width();
}

// Only the outer scroll area scrolls sideways, carrying the grid and its
// header together; the grid's own scroll area only scrolls the rows, and is
// wide enough for the grid beside its vertical scroll bar.
void MixWidgetDlg::fit_grid_width()
{
    QScrollArea* area = ui.scrollArea_2;
    // With no horizontal bar of its own, this area has to be wide enough by itself, and the
    // minimum width below sees to that.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int content = ui.scrollAreaWidgetContents_2->minimumSizeHint().width();
    // For example, contents 500 wide, a frame of 1 and a scroll bar hint of 17 give a minimum of
    // 500 + 2 + 17 = 519.
    area->setMinimumWidth(content + 2 * area->frameWidth() + area->verticalScrollBar()->sizeHint().width());
}

void MixWidgetDlg::sl_mix_changed(int inputId, int outputId, int intype, int percent)
{
    // Out-of-range edits are pulled in: 130 becomes 100 and -5 becomes 0.
    const int level = MixerRows::clamp_percent(percent);
    // The level is stored even while no device is connected. Only the signal depends on the
    // connection.
    MixerRows::store(intype, inputId, outputId, level);
    if (!device_connected)
        return;
    switch (intype) {
    // The signals take the output first, so the arguments are in the opposite order to this
    // slot's.
    case MixerRows::kHigh: emit si_mix_high_change(outputId, inputId, level); break;
    case MixerRows::kLow: emit si_mix_low_change(outputId, inputId, level); break;
    case MixerRows::kBluetooth: emit si_mix_ble_change(outputId, inputId, level); break;
    case MixerRows::kCoaxial: emit si_mix_coax_change(outputId, inputId, level); break;
    default: break;
    }
}

void MixWidgetDlg::sl_update_inoutsource(uchar insource, uchar mixsource)
{
    Q_UNUSED(mixsource)   // the mix source does not decide which rows can be edited
    const auto span = MixerRows::enabled_rows(insource);
    // An input source code that MixerRows does not know leaves every row's enabled state as it
    // was.
    if (!span)
        return;
    for (int row = 0; row < MixerRows::row_count(); ++row) {
        // The span is inclusive at both ends.
        const bool on = row >= span->first && row <= span->last;
        // Every column is covered, the caption included, so a disabled row also grays its caption.
        for (int column = 0; column < ui.childGrid->columnCount(); ++column)
            if (QLayoutItem* item = ui.childGrid->itemAtPosition(row, column))
                if (QWidget* w = item->widget())
                    w->setEnabled(on);
    }
}

void MixWidgetDlg::sl_SpinBoxKeyLeft() { move_focus(-1); }
void MixWidgetDlg::sl_SpinBoxKeyRight() { move_focus(1); }

void MixWidgetDlg::move_focus(int step)
{
    // The sender is the spin box whose key signal fired. A direct call, or a sender that is not in
    // the chain, gives -1 and focus stays put.
    const int at = cell_focus_chain.indexOf(qobject_cast<StockSpinBox*>(sender()));
    if (at < 0)
        return;
    const int n = cell_focus_chain.size();
    // Adding n keeps the index from going negative. At 0 with step -1 and 24 cells focus goes to
    // 23, and from 23 with step +1 it goes back to 0.
    cell_focus_chain[(at + step + n) % n]->setFocus(Qt::OtherFocusReason);
}
