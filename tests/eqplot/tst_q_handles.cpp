/*
 * Tests the Q handles of the selected band point: where they stand for a given Q and gain, the
 * formulas that turn a handle's distance from the point back into a Q, how a Q is snapped to the
 * table, and what a drag or a press changes and emits. HandleFixture gives the tests a selected
 * band kBand of output kEdited at an isolated gain, and drag_handle drives the mouse through move,
 * press, move with the button held, and release. The signal and link tests set the globals
 * device_connected and lr_link before they act, because the emitted signals and the partner's
 * record depend on them.
 */
#include "BqfItem.h"
#include "DeviceData.h"
#include "EmissionLog.h"
#include "PlotFixture.h"
#include "PointDragging.h"
#include "QHandleGeometry.h"
#include "QValueItem.h"
#include "ReferenceCurve.h"

#include <QtTest>
#include <cmath>

namespace {

constexpr int kEdited = 2;
// Output whose record and curve the link test expects to follow kEdited once lr_link is set.
constexpr int kPartner = 3;
constexpr int kBand = 17;          // 1000 Hz
constexpr float kIsolatedGain = -8.0f;   // well clear of the other points at 0 dB

// Reads the Q of band n of output o back from the band record through get_band, so tests can check
// what a drag stored rather than what the point shows.
float record_q(int o, int n)
{
    int freq = 0;
    float gain = 0;
    float q = 0;
    get_band(o, n, freq, gain, q);
    return q;
}

// Midpoint of the handle's corners, rounded by toPoint; for example, corners at x 100 and 107 give
// 103.5, which rounds to 104.
QPoint centre_of(const QValueItem* handle)
{
    return ((handle->topLeft->pixelPosition() + handle->bottomRight->pixelPosition()) / 2).toPoint();
}

// A graph with band kBand selected at kIsolatedGain.
struct HandleFixture : PlotFixture {
    // The gain is set before select so the point is made at the isolated gain. The replot lets the
    // handles' pixel positions follow the layout before any test reads them.
    HandleFixture()
    {
        set_band_gain_linked(kEdited, kBand, kIsolatedGain);
        select(kEdited);
        graph().select_band(kBand);
        graph().replot();
    }

    QValueItem* handle(bool left) { return left ? graph().left_q_handle : graph().right_q_handle; }
    // Pixel x of the selected point, which drag_handle measures its distances from.
    double point_x() { return graph().selected_point->position->pixelPosition().x(); }

    // Presses the handle at its centre, moves it so that the cursor's x is
    // `distance` pixels from the point (left of it for the left handle),
    // and releases it.
    void drag_handle(bool left, double distance)
    {
        QValueItem* h = handle(left);
        const QPoint from = centre_of(h);
        // The target is rounded to a whole pixel: for a point at x 500.4, the left handle and a
        // distance of 60 give 440.
        const int x = qRound(left ? point_x() - distance : point_x() + distance);
        const QPoint to(x, from.y());
        move(from);
        press(from);
        // Only this move, with the left button held, drags; the press before it at the centre is
        // what catches the handle.
        move(to, Qt::LeftButton);
        release(to);
    }
};

} // namespace

class TestQHandles : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void handle_q_data();
    void handle_q();
    void handle_q_inverts_the_placement();
    void snap_q_value_data();
    void snap_q_value();
    void drag_sets_the_snapped_q_data();
    void drag_sets_the_snapped_q();
    void press_and_release_sends_the_q_once();
    void ticks_tell_the_band_editor_only_of_a_change();
    void disconnected_drag_reaches_no_editor();
    void linked_partner_curve_follows_a_q_drag();
};

// dy follows the sign of the gain: -15 below 0 dB, even at -0.1, and 15 at or above it. A Q of 30
// or 45 gets the same offset as the table top (-16), and a Q of 0 the same as the bottom (-72).
void TestQHandles::placement_data()
{
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("dy");
    QTest::newRow("table top") << 28.852f << 0.0f << -16 << 15;
    QTest::newRow("24.043") << 24.043f << 3.0f << -45 << 15;
    QTest::newRow("16.027") << 16.027f << -3.0f << -59 << -15;
    QTest::newRow("default") << 2.201f << -0.1f << -71 << -15;
    QTest::newRow("table bottom") << 0.404f << 12.0f << -72 << 15;
    // A device reply may carry these.
    QTest::newRow("Q 30") << 30.0f << 0.0f << -16 << 15;
    QTest::newRow("Q 45") << 45.0f << -6.0f << -16 << -15;
    QTest::newRow("Q 0") << 0.0f << 6.0f << -72 << 15;
}

void TestQHandles::placement()
{
    QFETCH(float, q);
    QFETCH(float, gain);
    QFETCH(int, offset);
    QFETCH(int, dy);
    PlotFixture f;
    set_band_q_linked(kEdited, kBand, q);
    set_band_gain_linked(kEdited, kBand, gain);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(kBand);
    const QPointF p = f.point(kBand)->position->pixelPosition();
    // Each handle is a 7-pixel square. The right one mirrors the left about the point: for offset
    // -71 and dy -15, the left handle spans p+(-71,-15) to p+(-64,-8), and the right handle spans
    // p+(64,-15) to p+(71,-8).
    QCOMPARE(plot.left_q_handle->topLeft->pixelPosition(), p + QPointF(offset, dy));
    QCOMPARE(plot.left_q_handle->bottomRight->pixelPosition(), p + QPointF(offset + 7, dy + 7));
    QCOMPARE(plot.right_q_handle->topLeft->pixelPosition(), p + QPointF(-7 - offset, dy));
    QCOMPARE(plot.right_q_handle->bottomRight->pixelPosition(), p + QPointF(-offset, dy + 7));
    QVERIFY(plot.left_q_handle->visible());
    QVERIFY(plot.right_q_handle->visible());
}

// The right handle gives the same Q at 7 pixels less distance than the left one. Distances beyond
// either end give the end's Q: 2.0 gives 28.852005 and 150 gives 0.40403533.
void TestQHandles::handle_q_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("distance");
    QTest::addColumn<float>("unsnapped");
    QTest::addColumn<float>("snapped");
    QTest::newRow("left, nearest") << true << 16.3976 << 28.852005f << 28.852005f;
    QTest::newRow("left, nearer than allowed") << true << 2.0 << 28.852005f << 28.852005f;
    QTest::newRow("left, farthest") << true << 72.8493 << 0.40403533f << 0.404f;
    QTest::newRow("left, farther than allowed") << true << 150.0 << 0.40403533f << 0.404f;
    QTest::newRow("left, between") << true << 60.0 << 15.874624f << 16.027f;
    QTest::newRow("right, nearest") << false << 9.3976 << 28.852005f << 28.852005f;
    QTest::newRow("right, nearer than allowed") << false << -5.0 << 28.852005f << 28.852005f;
    QTest::newRow("right, farthest") << false << 65.8493 << 0.40403533f << 0.404f;
    QTest::newRow("right, between") << false << 53.0 << 15.874624f << 16.027f;
}

void TestQHandles::handle_q()
{
    QFETCH(bool, left);
    QFETCH(double, distance);
    QFETCH(float, unsnapped);
    QFETCH(float, snapped);
    const float q = left ? qhandle::left_handle_q(distance) : qhandle::right_handle_q(distance);
    QCOMPARE(q, unsnapped);
    QCOMPARE(CustomEqPlot::snap_q_value(q), snapped);
}

// The handle formulas undo the placement before it is cut to whole pixels.
void TestQHandles::handle_q_inverts_the_placement()
{
    for (int distance = 17; distance <= 72; ++distance) {
        const double q = qhandle::left_handle_q(distance);
        // left_handle_q solves distance = 14 + 40·log10(30 − q) for q; for a distance of 60, 30 −
        // q = 10^1.15 ≈ 14.125, so q ≈ 15.875.
        QVERIFY(std::fabs(14 + 40 * std::log10(30 - q) - distance) < 1e-3);
        const double q_right = qhandle::right_handle_q(distance - 7);
        QCOMPARE(q_right, q);
        // Rounding the offset to whole pixels may leave it one pixel off the distance it came
        // from, but no more.
        QVERIFY(std::abs(qhandle::offset_for_q(static_cast<float>(q)) + distance) <= 1);
    }
}

void TestQHandles::snap_q_value_data()
{
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("snapped");
    QTest::newRow("just above the table") << 28.852005f << 28.852005f;
    QTest::newRow("table top") << 28.852f << 28.852f;
    QTest::newRow("far above") << 30.0f << 30.0f;
    // A Q inside the table snaps to its nearest entry, and a tie goes to the larger one. A Q above
    // 28.852 or below 0.404 passes unchanged.
    QTest::newRow("just below the top pair's middle") << 26.0f << 24.043f;
    QTest::newRow("table bottom, from the farthest place") << 0.40403533f << 0.404f;
    QTest::newRow("below the table") << 0.3f << 0.3f;
    QTest::newRow("an entry") << 2.201f << 2.201f;
    QTest::newRow("nearer the lower") << 2.17f << 2.167f;
    QTest::newRow("tie takes the larger") << 8.246f << 8.482f;
    QTest::newRow("another tie") << 15.2255f << 16.027f;
}

void TestQHandles::snap_q_value()
{
    QFETCH(float, q);
    QFETCH(float, snapped);
    QCOMPARE(CustomEqPlot::snap_q_value(q), snapped);
}

void TestQHandles::drag_sets_the_snapped_q_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("distance");
    QTest::addColumn<float>("q");
    // Distances nearer than the nearest allowed, 4 pixels on the left and 2 on the right, give the
    // table top's Q.
    QTest::newRow("left, to the point") << true << 4.0 << 28.852005f;
    QTest::newRow("left, far out") << true << 120.0 << 0.404f;
    QTest::newRow("left, between") << true << 60.0 << 16.027f;
    QTest::newRow("right, to the point") << false << 2.0 << 28.852005f;
    QTest::newRow("right, between") << false << 53.0 << 16.027f;
}

void TestQHandles::drag_sets_the_snapped_q()
{
    QFETCH(bool, left);
    QFETCH(double, distance);
    QFETCH(float, q);
    HandleFixture f;
    CustomEqPlot& plot = f.graph();
    f.drag_handle(left, distance);
    // Record, point and curve must all agree on the snapped Q. point_dragging and pressed being
    // clear shows that the release ended the drag.
    QCOMPARE(record_q(kEdited, kBand), q);
    QCOMPARE(f.point(kBand)->q_value, q);
    QVERIFY(!point_dragging);
    QVERIFY(!f.handle(left)->pressed);
    // The handles stand where the new Q puts them.
    const QPointF p = f.point(kBand)->position->pixelPosition();
    const int o = qhandle::offset_for_q(q);
    QCOMPARE(plot.left_q_handle->topLeft->pixelPosition().x(), p.x() + o);
    QCOMPARE(plot.right_q_handle->bottomRight->pixelPosition().x(), p.x() - o);
    ReferenceCurve expected(40000);
    expected.load_records(kEdited);
    QCOMPARE(f.curve_values(kEdited), expected.values());
}

void TestQHandles::press_and_release_sends_the_q_once()
{
    HandleFixture f;
    // Set first so the graph emits its sends to the device; the disconnected test leaves it unset
    // and expects no signals at all.
    device_connected = true;
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    const QPoint at = centre_of(f.handle(true));
    f.move(at);
    f.press(at);
    f.release(at);
    QCOMPARE(log.names(), QStringList{"si_eqQvalue_up2dev"});
    // 2.201 is the Q the band holds before any drag, so a press and release without a move sends
    // that unchanged Q once.
    QCOMPARE(log.entries[0].args, (QVariantList{kEdited, kBand, 2.201f}));
}

void TestQHandles::ticks_tell_the_band_editor_only_of_a_change()
{
    HandleFixture f;
    device_connected = true;
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    f.drag_handle(true, 60.0);
    // A drag that changes the Q sends it to the device and then tells the band editor of it, with
    // the band's frequency and gain.
    QCOMPARE(log.names(), (QStringList{"si_eqQvalue_up2dev", "si_bqf_changed"}));
    QCOMPARE(log.entries[0].args, (QVariantList{kEdited, kBand, 16.027f}));
    QCOMPARE(log.entries[1].args, (QVariantList{kBand, 1000, kIsolatedGain, 16.027f}));
    QVERIFY(f.graph().last_q_sent != 0.0f);

    // Pressed and let go where it stands: the Q again, no news for the editor.
    log.entries.clear();
    const QPoint at = centre_of(f.handle(true));
    f.move(at);
    f.press(at);
    f.release(at);
    QCOMPARE(log.names(), QStringList{"si_eqQvalue_up2dev"});

    // Held: a timed send every 500 ms, and the release.
    log.entries.clear();
    f.move(at);
    f.press(at);
    // While the handle is held, a timed send arrives. Waiting up to 5 s for it, then releasing,
    // must give exactly two sends.
    QVERIFY(QTest::qWaitFor([&] { return !log.entries.isEmpty(); }, 5000));
    f.release(at);
    QCOMPARE(log.names(), (QStringList{"si_eqQvalue_up2dev", "si_eqQvalue_up2dev"}));
}

void TestQHandles::disconnected_drag_reaches_no_editor()
{
    HandleFixture f;
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    f.drag_handle(false, 53.0);
    // No signal goes out with the device not connected, yet the record still takes the snapped Q.
    QVERIFY(log.entries.isEmpty());
    QCOMPARE(record_q(kEdited, kBand), 16.027f);
}

void TestQHandles::linked_partner_curve_follows_a_q_drag()
{
    HandleFixture f;
    CustomEqPlot& plot = f.graph();
    set_band_gain_linked(kPartner, kBand, kIsolatedGain);
    plot.show_channel_curve(kPartner);
    // Set before the drag so that the drag writes the partner's record too; its curve is shown
    // above so that it can be compared.
    lr_link = true;
    f.drag_handle(true, 60.0);
    QCOMPARE(record_q(kPartner, kBand), 16.027f);
    QCOMPARE(f.curve_values(kPartner), ReferenceCurve::of_records(kPartner, 40000));
    QCOMPARE(f.curve_values(kEdited), ReferenceCurve::of_records(kEdited, 40000));
}

QTEST_MAIN(TestQHandles)
#include "tst_q_handles.moc"
