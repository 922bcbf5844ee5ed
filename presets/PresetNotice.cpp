/*
 * Passes a preset notice unchanged to WarnningDlg::show_warning.
 */
#include "PresetNotice.h"

#include "WarnningDlg.h"

void PresetNotice::show(const QString& text)
{
    WarnningDlg::show_warning(text);
}
