// The About dialog and the statement window.
#include "TAVRO.h"

void TAVRO::sl_about() {}
void TAVRO::sl_ShowStatementDlg() {}
