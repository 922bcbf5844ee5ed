// Scene files: saving the device's scenes to the PC and loading them back.
#include "TAVRO.h"

void TAVRO::sl_load_loacl_scene() {}
void TAVRO::sl_saveas_loacl_scene() {}
void TAVRO::sl_load_whole_scene() {}
void TAVRO::sl_save_whole_scene() {}
