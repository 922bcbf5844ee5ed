#pragma once

#include <qcustomplot.h>

// The values of the selected band beside its point, as "1000Hz2.201Q-3.5dB":
// white text without box or fill.
class ValueStrItem : public QCPItemText {
public:
    explicit ValueStrItem(QCustomPlot* plot);

    void set_values(int freq, float q, float gain);
};
