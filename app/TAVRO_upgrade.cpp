// The firmware upgrade.
#include "TAVRO.h"

void TAVRO::sl_upgrade() {}
