#pragma once

#include <QList>
#include <QObject>
#include <functional>

class OutSettingWidget;
class QWidget;

// Left/right linking of the outputs as the main window runs it behind its
// link button: unlinking at once, or asking the direction with OutLinkDlg,
// copying every pair and linking. After every click, every end of a dialog
// (confirmed, cancelled, closed by its title bar or Escape) and every
// refresh, si_link_button tells which state the link button must show.
class OutputLinkFlow : public QObject {
    Q_OBJECT
public:
    using SelectedStrip = std::function<OutSettingWidget*()>;

    // `strips` are the model's strips in output order; `selected_strip`
    // gives the strip of the edited output, or null before the first
    // selection. The link dialog and the notice get `dialog_parent`.
    OutputLinkFlow(QWidget* dialog_parent, QList<OutSettingWidget*> strips, SelectedStrip selected_strip,
                   QObject* parent = nullptr);

signals:
    // For WriteWorker::sl_system_set_linked; only while a device is connected.
    void si_outlink_update(int type);
    // The link button must show `linked`, set with its signals blocked.
    void si_link_button(bool linked);
    // The pairs were copied and linked: the graph must rebuild the edited
    // output and every shown curve from the records.
    void si_link_copied();

public slots:
    // The link button clicked: unlinks while linked, otherwise runs the
    // dialog modally.
    void sl_link_button_clicked();
    // A direction confirmed in the dialog (OutputLinkCopy codes).
    void sl_link_chosen(int linktype);
    // A gain edited on a linked strip, mirrored onto its partner (no frame).
    void sl_linkout_update_gain(int channel_id, float gain);
    // Shows lr_link, also after a device reply or a load changed it.
    void refresh_link_state();

private:
    void unlink();
    // Copies every pair in the chosen direction; false when there is no pair.
    bool copy_pairs(int linktype);
    void show_no_pair_notice();
    void mark_partner_of_selected(bool on);
    void set_positions_editable(bool on);
    OutSettingWidget* strip_of(int output) const;

    QWidget* dialog_parent_;
    QList<OutSettingWidget*> strips_;
    SelectedStrip selected_strip_;
};
