/*
 * Writes a band's frequency, Q and gain as one text: 1000, 2.2013 and -3.46 become
 * "1000Hz2.201Q-3.5dB", with Q at three decimals and gain at one.
 */
#include "ValueStrItem.h"

namespace {
constexpr int kQDecimals = 3;
constexpr int kGainDecimals = 1;
}

ValueStrItem::ValueStrItem(QCustomPlot* plot) : QCPItemText(plot)
{
    setColor(Qt::white);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
}

void ValueStrItem::set_values(int freq, float q, float gain)
{
    setText(QStringLiteral("%1Hz%2Q%3dB")
                .arg(freq)
                .arg(static_cast<double>(q), 0, 'f', kQDecimals)
                .arg(static_cast<double>(gain), 0, 'f', kGainDecimals));
}
