// The high-pass and low-pass controls of the edited output.
#include "TAVRO.h"

void TAVRO::sl_hpass_butterBtn_toggled(bool) {}
void TAVRO::sl_hpass_besselBtn_toggled(bool) {}
void TAVRO::sl_hpass_linkBtn_toggled(bool) {}
void TAVRO::sl_hpass_slider_valueChanged(int) {}
void TAVRO::sl_hpass_freq_spin_valueChanged(int) {}
void TAVRO::sl_lpass_butterBtn_toggled(bool) {}
void TAVRO::sl_lpass_besselBtn_toggled(bool) {}
void TAVRO::sl_lpass_linkBtn_toggled(bool) {}
void TAVRO::sl_lpass_slider_valueChanged(int) {}
void TAVRO::sl_lpass_freqSpin_valueChanged(int) {}
void TAVRO::on_hpass_funcBtn_clicked() {}
void TAVRO::on_lpass_funcBtn_clicked() {}
void TAVRO::sl_hpass_slope_change() {}
void TAVRO::sl_lpass_slope_change() {}
void TAVRO::sl_timer_hpassFreq() {}
void TAVRO::sl_timer_lpassFreq() {}
