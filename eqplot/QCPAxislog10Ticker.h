#pragma once

#include <qcustomplot.h>

// The frequency axis ticks: fixed decades from 20 Hz to 40 kHz, whatever the
// range, with labels only at the readable ones ("20", "50", "100", ... "40K").
class QCPAxislog10Ticker : public QCPAxisTickerLog {
public:
    QCPAxislog10Ticker() = default;

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;
};
