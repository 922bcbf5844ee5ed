// A band point dragged on the main window's graph, against the simulated
// device: the band editor, the value text, the record and the band message
// the device receives hold one gain.
#include "EditorWindow.h"

#include "BqfItem.h"
#include "CustomEqPlot.h"
#include "EqSettingWidget.h"
#include "StockDoubleSpinBox.h"
#include "ValueStrItem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>

using namespace editor_window;

namespace {

constexpr int kEdited = 0;
constexpr int kBandOffset = 2;
constexpr int kGainOffset = 7;
constexpr int kGainZero = 120;
constexpr float kTenthsPerDb = 10.0f;

void move(CustomEqPlot* plot, const QPoint& to, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, to, plot->mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
}

// Hovers onto the band's point, presses it, moves it straight up or down a
// pixel at a time, as a hand does, to the pixel row of `gain` and lets it
// go; returns the gain under the cursor. (A jump could land nearer the value
// text than the point, where a drag pauses.)
double drag_band_to(CustomEqPlot* plot, int band, double gain)
{
    const QPoint from = plot->find_point(band)->position->pixelPosition().toPoint();
    const QPoint to(from.x(), qRound(plot->yAxis->coordToPixel(gain)));
    move(plot, from, Qt::NoButton);
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, from);
    const int step = to.y() > from.y() ? 1 : -1;
    for (QPoint at = from; at != to; at.ry() += step)
        move(plot, at + QPoint(0, step), Qt::LeftButton);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, to);
    return plot->yAxis->pixelToCoord(to.y());
}

bool between_steps(double gain)
{
    const double tenths = gain * kTenthsPerDb;
    return std::fabs(tenths - std::round(tenths)) > 0.05;
}

} // namespace

class TestWindowBandDrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void dragged_gain_is_one_value_everywhere_data();
    void dragged_gain_is_one_value_everywhere();

private:
    QTemporaryDir dir_;
};

void TestWindowBandDrag::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowBandDrag::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowBandDrag::dragged_gain_is_one_value_everywhere_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<int>("band");
    QTest::addColumn<QList<double>>("gains");   // dragged to in turn
    const QList<double> gains = {-7.36, -5.19, -1.76, 3.13, 6.05, 8.44};
    QTest::newRow("parametric") << false << 12 << gains;
    QTest::newRow("graphic") << true << 20 << gains;
}

void TestWindowBandDrag::dragged_gain_is_one_value_everywhere()
{
    QFETCH(bool, graphic);
    QFETCH(int, band);
    QFETCH(QList<double>, gains);
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    if (graphic) {
        w.window().sl_eq_type_changed();
        w.payloads(MessageType::kEqWide, 1);
    }
    CustomEqPlot* plot = w.ui().eqPlot;
    StockDoubleSpinBox* box = w.window().find_band_editor(band)->gain_box();

    QStringList faults;
    for (double target : gains) {
        w.bench.device.clear_log();
        const double cursor = drag_band_to(plot, band, target);
        QVERIFY2(between_steps(cursor), qPrintable(QString("the cursor is on a step: %1").arg(cursor)));
        const QList<QByteArray> sent = w.payloads(MessageType::kEqBand, 1);
        QVERIFY2(!sent.isEmpty(), "no band message");
        const QByteArray& last = sent.last();
        QCOMPARE(int(uchar(last.at(kBandOffset))), band);
        const float device_gain = (int(uchar(last.at(kGainOffset))) - kGainZero) / kTenthsPerDb;
        const QString where = QString("dragged to %1 dB, the device holds %2 dB: ").arg(cursor).arg(device_gain);
        QVERIFY2(std::fabs(device_gain - cursor) < 0.1, qPrintable(where + "not the drag's gain"));

        const float record = read_band(kEdited, band).gain;
        if (record != device_gain)
            faults << where + QString("the record %1").arg(record);
        if (box->cleanText() != box->textFromValue(device_gain))
            faults << where + "the box shows " + box->cleanText();
        const QString shown = QString::number(double(device_gain), 'f', 1) + QStringLiteral("dB");
        if (!plot->value_text->text().endsWith(shown))
            faults << where + "the graph shows " + plot->value_text->text();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults:\n").arg(faults.size()) + faults.join("\n")));
}

QTEST_MAIN(TestWindowBandDrag)
#include "tst_window_band_drag.moc"
