// The device's six presets: the pickers and the save, load and delete
// exchanges.
#include "TAVRO.h"

void TAVRO::on_presetLoadBtn_clicked() {}
void TAVRO::on_presetSaveBtn_clicked() {}
void TAVRO::sl_delete_preset(int) {}
void TAVRO::sl_load_preset(int, QString) {}
void TAVRO::sl_save_preset(int, QString, bool) {}

// Kept for the interface; nothing is connected to it.
void TAVRO::sl_cur_scenemsg(int, QString) {}
