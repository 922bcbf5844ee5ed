// EQ-wide commands of the edited output and the output reset.
#include "TAVRO.h"

void TAVRO::on_eqResetBtn_clicked() {}
void TAVRO::on_eqRecoveryBtn_toggled(bool) {}
void TAVRO::on_p_geqBtn_clicked() {}
void TAVRO::on_outResetBtn_clicked() {}
void TAVRO::sl_out_reset() {}
void TAVRO::sl_out_clear() {}
void TAVRO::sl_eq_reset() {}
void TAVRO::sl_eq_type_changed() {}
void TAVRO::sl_eq_pass() {}
void TAVRO::sl_eq_recovery() {}
void TAVRO::sl_process_chanel_function(int, int, int) {}
