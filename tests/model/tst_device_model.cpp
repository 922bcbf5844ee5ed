/*
 * Tests the global device records: per-model sizes and ids, the defaults of new channel records,
 * mix-matrix columns derived from a speaker position, the left/right partner rule, linked setters
 * that mirror onto the partner only while lr_link is set, EQ bypass and restore, resetting and
 * clearing all outputs, copying, index range checks and fixed tables. Every test that touches
 * records holds a ModelFixture, so the globals are released and rebuilt for the chosen model.
 * Tests that set lr_link or current_output put lr_link back before they return.
 */
#include "DeviceData.h"

#include <QtTest>

// Rebuilds the records for a model; every test starts from fresh defaults.
class ModelFixture {
public:
    // Old records are released first, and model_index is set before create_device_records, because
    // the created records are sized for that model.
    explicit ModelFixture(int model)
    {
        release_device_records();
        model_index = model;
        lr_link = false;
        current_output = 0;
        DeviceData::instance();
        create_device_records();
    }
    // Releasing on destruction keeps one test's records from leaking into the next.
    ~ModelFixture() { release_device_records(); }
};

// One output's column of the mix matrix: high has one entry per mixer input, and each stereo row
// keeps left at [0] and right at [1].
struct Column {
    QVector<int> high;
    int low[2], ble[2], coax[2];
};

// Reads the column through the public getters, so the checks cover the same paths the application
// uses.
static Column column_of(int o)
{
    Column c;
    for (int i = 0; i < mixer_input_count(); ++i) {
        uint8_t v = 0;
        mix_matrix->get_high(i, o, v);
        c.high.append(v);
    }
    for (int r = 0; r < 2; ++r) {
        uint8_t v = 0;
        mix_matrix->get_low(r, o, v);
        c.low[r] = v;
        mix_matrix->get_ble(r, o, v);
        c.ble[r] = v;
        mix_matrix->get_coax(r, o, v);
        c.coax[r] = v;
    }
    return c;
}

// Both filters are expected to share one type and one slope, so the caller passes each value once.
static void expect_xover(int o, int hp, int lp, int type, int slope)
{
    QCOMPARE(get_hp_freq(o), hp);
    QCOMPARE(get_lp_freq(o), lp);
    QCOMPARE(int(get_hp_type(o)), type);
    QCOMPARE(int(get_lp_type(o)), type);
    QCOMPARE(int(get_hp_slope(o)), slope);
    QCOMPARE(int(get_lp_slope(o)), slope);
}

class TestDeviceModel : public QObject {
    Q_OBJECT

private slots:
    // Model indices outside 0 to 2, including negative ones, must give model 0's counts and id.
    void per_model_values_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<QString>("id");
        QTest::newRow("10 outputs") << 0 << 10 << 6 << "PL410";
        QTest::newRow("12 outputs") << 1 << 12 << 10 << "PL412";
        QTest::newRow("16 outputs") << 2 << 16 << 10 << "PL416";
        QTest::newRow("unknown model falls back") << 7 << 10 << 6 << "PL410";
        QTest::newRow("negative model falls back") << -1 << 10 << 6 << "PL410";
    }
    void per_model_values()
    {
        QFETCH(int, model);
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(QString, id);
        ModelFixture f(model);
        QCOMPARE(output_count(), outputs);
        QCOMPARE(mixer_input_count(), inputs);
        QCOMPARE(model_id_string(), id);
        QCOMPARE(channel_list.size(), outputs);
        QCOMPARE(mix_matrix->high.size(), inputs);
        // Each row of all four matrices holds one cell per output.
        for (const auto* rows : {&mix_matrix->high, &mix_matrix->low, &mix_matrix->ble, &mix_matrix->coax})
            for (const auto& row : *rows)
                QCOMPARE(row.size(), outputs);
    }

    void defaults_of_new_records_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("10 outputs") << 0;
        QTest::newRow("12 outputs") << 1;
        QTest::newRow("16 outputs") << 2;
    }
    void defaults_of_new_records()
    {
        QFETCH(int, model);
        ModelFixture f(model);
        // Default positions of outputs 0 to 8; every output from 9 on starts with no position (0).
        const int expected_positions[] = {22, 23, 6, 12, 14, 17, 13, 16, 21};
        for (int o = 0; o < output_count(); ++o) {
            QCOMPARE(int(get_speaker_type(o)), o < 9 ? expected_positions[o] : 0);
            float gain = -1, delay = -1;
            get_channel_gain(o, gain);
            get_channel_delay(o, delay);
            QCOMPARE(gain, 0.0f);
            // New channels start with a delay of 20, not 0.
            QCOMPARE(delay, 20.0f);
            QCOMPARE(int(get_channel_mute(o)), 0);
            QCOMPARE(int(get_channel_phase(o)), 0);
            QCOMPARE(int(get_eq_mode(o)), 0);
            QCOMPARE(saved_eq_count(o), 0);
            for (int n = 0; n < kBandCount; ++n) {
                int freq = 0;
                float g = -1, q = 0;
                get_band(o, n, freq, g, q);
                QCOMPARE(freq, iso_band_freqs[n]);
                QCOMPARE(g, 0.0f);
                QCOMPARE(q, 2.201f);
            }
        }
        // Crossover defaults follow the position: output 0 gets 27 to 55, output 2 gets 70 to
        // 20000, and output 9, with no position, gets 20 to 20000.
        expect_xover(0, 27, 55, 2, 2);
        expect_xover(2, 70, 20000, 2, 2);
        expect_xover(9, 20, 20000, 2, 2);
        QCOMPARE(get_input_source(), 4);
        QCOMPARE(get_mix_source(), 254);

        // Output 0 takes all of high input 1 and of the left side of each stereo row, and nothing
        // else.
        const Column sub_left = column_of(0);
        QCOMPARE(sub_left.high[0], 100);
        for (int i = 1; i < sub_left.high.size(); ++i)
            QCOMPARE(sub_left.high[i], 0);
        QCOMPARE(sub_left.low[0], 100);
        QCOMPARE(sub_left.ble[0], 100);
        QCOMPARE(sub_left.coax[0], 100);
        QCOMPARE(sub_left.low[1] + sub_left.ble[1] + sub_left.coax[1], 0);

        // Output 8 takes half of high inputs 1 and 2 and half of both sides of every stereo row.
        const Column centre = column_of(8);
        QCOMPARE(centre.high[0], 50);
        QCOMPARE(centre.high[1], 50);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(centre.low[r], 50);
            QCOMPARE(centre.ble[r], 50);
            QCOMPARE(centre.coax[r], 50);
        }
        // An output without a position gets an all-zero high column.
        const Column none = column_of(9);
        QCOMPARE(std::accumulate(none.high.begin(), none.high.end(), 0), 0);
    }

    // Setting a position rebuilds that output's column. Codes with right-side rows take the right
    // of each stereo row, and code 24 instead takes both Bluetooth sides and leaves low and
    // coaxial at zero.
    void position_mix_rows_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<int>>("high");   // inputs 1-4
        QTest::addColumn<QVector<int>>("stereo");  // low L/R, ble L/R, coax L/R
        QTest::newRow("front left") << 3 << QVector<int>{100, 0, 0, 0} << QVector<int>{100, 0, 100, 0, 100, 0};
        QTest::newRow("front right") << 9 << QVector<int>{0, 100, 0, 0} << QVector<int>{0, 100, 0, 100, 0, 100};
        QTest::newRow("rear left mid") << 25 << QVector<int>{0, 0, 100, 0} << QVector<int>{100, 0, 100, 0, 100, 0};
        QTest::newRow("rear right") << 18 << QVector<int>{0, 0, 0, 100} << QVector<int>{0, 100, 0, 100, 0, 100};
        QTest::newRow("subwoofer") << 24 << QVector<int>{100, 100, 0, 0} << QVector<int>{0, 0, 100, 100, 0, 0};
        QTest::newRow("right sub") << 23 << QVector<int>{0, 100, 0, 0} << QVector<int>{0, 100, 0, 100, 0, 100};
    }
    void position_mix_rows()
    {
        QFETCH(int, code);
        QFETCH(QVector<int>, high);
        QFETCH(QVector<int>, stereo);
        // Model 1 is used because output 11 exists only with 12 outputs.
        ModelFixture f(1);
        set_speaker_type(11, code);
        const Column c = column_of(11);
        QCOMPARE(c.high.mid(0, 4), high);
        QCOMPARE((QVector<int>{c.low[0], c.low[1], c.ble[0], c.ble[1], c.coax[0], c.coax[1]}), stereo);
    }

    // Each pair is added in both directions, since the rule must be symmetric. Codes without a
    // partner, including the out-of-range -1 and 200, must give -1.
    void partner_rule_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("partner");
        const int pairs[][2] = {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}, {13, 16},
                                {14, 17}, {15, 18}, {22, 23}, {25, 26}};
        for (const auto& p : pairs) {
            QTest::addRow("%d-%d", p[0], p[1]) << p[0] << p[1];
            QTest::addRow("%d-%d", p[1], p[0]) << p[1] << p[0];
        }
        for (int lone : {0, 19, 20, 21, 24, 27, -1, 200})
            QTest::addRow("%d alone", lone) << lone << -1;
    }
    void partner_rule()
    {
        QFETCH(int, code);
        QFETCH(int, partner);
        QCOMPARE(partner_speaker_type(code), partner);
    }

    // Output 2 holds code 6, whose partner code 12 is held by both outputs 3 and 5. The lower one,
    // output 3, must be returned, and once neither holds 12 there is no partner.
    void partner_is_first_output_holding_the_code()
    {
        ModelFixture f(0);
        set_speaker_type(3, 12);
        set_speaker_type(5, 12);
        QCOMPARE(int(get_speaker_type(2)), 6);
        QCOMPARE(find_partner_channel(2), channel_list[3]);
        set_speaker_type(3, 0);
        set_speaker_type(5, 0);
        QCOMPARE(find_partner_channel(2), nullptr);
        QCOMPARE(find_partner_channel(8), nullptr);  // centre has no partner
    }

    // Every _linked setter reaches the partner only while lr_link is set and
    // a partner exists; output 0 (left sub) pairs with output 1 (right sub).
    void linked_setters_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("mirrored");
        // Ops 0 to 8 each pick one of the nine linked setters. Each op runs three cases: linked,
        // unlinked, and the centre output 8, which has no partner.
        for (int op = 0; op < 9; ++op) {
            QTest::addRow("op%d linked", op) << op << true << 0 << 1 << true;
            QTest::addRow("op%d unlinked", op) << op << false << 0 << 1 << false;
            QTest::addRow("op%d centre has no partner", op) << op << true << 8 << 0 << false;
        }
    }
    void linked_setters()
    {
        QFETCH(int, op);
        QFETCH(bool, link);
        QFETCH(int, own);
        QFETCH(int, other);
        QFETCH(bool, mirrored);
        ModelFixture f(0);
        lr_link = link;
        // Reads the field the chosen op writes; ops 0 to 2 act on band 5.
        auto read = [op](int o) -> double {
            int freq = 0;
            float g = 0, q = 0;
            get_band(o, 5, freq, g, q);
            switch (op) {
            case 0: return freq;
            case 1: return g;
            case 2: return q;
            case 3: return get_hp_freq(o);
            case 4: return get_hp_type(o);
            case 5: return get_hp_slope(o);
            case 6: return get_lp_freq(o);
            case 7: return get_lp_type(o);
            default: return get_lp_slope(o);
            }
        };
        // The partner's value is taken before the edit, so an unmirrored case can be checked as
        // unchanged.
        const double before = read(other);
        switch (op) {
        case 0: set_band_freq_linked(own, 5, 77); break;
        case 1: set_band_gain_linked(own, 5, -3.5f); break;
        case 2: set_band_q_linked(own, 5, 0.5f); break;
        case 3: set_hp_freq_linked(own, 123); break;
        case 4: set_hp_type_linked(own, 0); break;
        case 5: set_hp_slope_linked(own, 7); break;
        case 6: set_lp_freq_linked(own, 4567); break;
        case 7: set_lp_type_linked(own, 1); break;
        default: set_lp_slope_linked(own, 5); break;
        }
        // A mirrored partner must equal the edited output; otherwise it must still hold its old
        // value.
        QCOMPARE(read(other), mirrored ? read(own) : before);
        // Each value written differs from the defaults, so a missing write would show.
        QVERIFY(read(own) != before);
        // lr_link is global and outlives the fixture, so it is cleared here.
        lr_link = false;
    }

    void linked_eq_operations_reach_the_partner()
    {
        ModelFixture f(0);
        lr_link = true;
        // The gain goes to output 1 as well. The linked bypass then saves all 31 bands on the
        // partner, and the restore brings back 6.0 there.
        set_band_gain_linked(0, 3, 6.0f);
        bypass_eq_linked(0);
        QCOMPARE(saved_eq_count(1), 31);
        restore_eq_linked(0);
        int freq;
        float gain, q;
        get_band(1, 3, freq, gain, q);
        QCOMPARE(gain, 6.0f);
        current_output = 1;
        // With -1 the call falls back to current_output, which is set to 1 here, and through the
        // link the saved bands of both outputs are cleared.
        clear_saved_eq_linked(-1);
        QCOMPARE(saved_eq_count(0), 0);
        QCOMPARE(saved_eq_count(1), 0);
        // The reset on output 1 reaches output 0 and zeroes its band gain.
        reset_eq_linked(1);
        get_band(0, 3, freq, gain, q);
        QCOMPARE(gain, 0.0f);
        lr_link = false;
    }

    // Even with lr_link set, gain, delay, mute, phase and EQ mode stay on output 0, and output 1
    // keeps its defaults.
    void scalar_setters_are_never_mirrored()
    {
        ModelFixture f(0);
        lr_link = true;
        set_channel_gain(0, -6.5f);
        set_channel_delay(0, 1.25f);
        set_channel_mute(0, 1);
        set_channel_phase(0, 1);
        set_eq_mode(0, 1);
        float gain = 0, delay = 0;
        uint8_t mute = 0, phase = 0;
        get_channel_levels(0, gain, delay, mute, phase);
        QCOMPARE(gain, -6.5f);
        QCOMPARE(delay, 1.25f);
        QCOMPARE(int(mute), 1);
        QCOMPARE(int(phase), 1);
        get_channel_levels(1, gain, delay, mute, phase);
        QCOMPARE(gain, 0.0f);
        QCOMPARE(delay, 20.0f);
        QCOMPARE(int(mute) + int(phase) + get_eq_mode(1), 0);
        lr_link = false;
    }

    void position_change_rules()
    {
        ModelFixture f(0);
        set_hp_freq_linked(2, 150);
        mix_matrix->set_high(0, 2, 33);
        // Output 2 already holds code 6. The crossover value of 150 survives, while the column's
        // 33 goes back to the position default of 100.
        set_speaker_type(2, 6);  // same position: crossover kept, mixer column reset
        QCOMPARE(get_hp_freq(2), 150);
        uint8_t v = 0;
        mix_matrix->get_high(0, 2, v);
        QCOMPARE(int(v), 100);
        set_speaker_type(2, 1);  // new position: its crossover defaults
        // A different position loads that position's crossover defaults.
        expect_xover(2, 3400, 20000, 2, 2);
    }

    void reset_and_clear_of_all_outputs()
    {
        ModelFixture f(0);
        for (int o = 0; o < output_count(); ++o) {
            set_channel_gain(o, 3.0f);
            set_channel_mute(o, 1);
            set_channel_phase(o, 1);
            set_eq_mode(o, 1);
            set_band_gain_linked(o, 0, 4.0f);
            set_speaker_type(o, 24);
        }
        // Gains and delays go to 0 (not the creation default of 20 for delay), and mute, phase,
        // positions, crossovers and mixer columns go back to defaults. EQ mode and bands are left
        // alone.
        reset_all_channels();
        float gain, delay;
        int freq;
        float bg, q;
        get_channel_gain(0, gain);
        get_channel_delay(0, delay);
        QCOMPARE(gain, 0.0f);
        QCOMPARE(delay, 0.0f);
        QCOMPARE(int(get_channel_mute(0)) + int(get_channel_phase(0)), 0);
        QCOMPARE(int(get_speaker_type(0)), 22);
        QCOMPARE(int(get_speaker_type(9)), 0);
        expect_xover(0, 27, 55, 2, 2);
        QCOMPARE(int(get_eq_mode(0)), 1);  // EQ untouched
        get_band(0, 0, freq, bg, q);
        QCOMPARE(bg, 4.0f);
        QCOMPARE(column_of(8).high[0], 50);

        set_channel_delay(4, 7.0f);
        // Every position becomes none, every crossover becomes 20 to 20000 and every mix cell 0,
        // while delay and EQ bands keep their values.
        clear_all_channels();
        for (int o = 0; o < output_count(); ++o) {
            QCOMPARE(int(get_speaker_type(o)), 0);
            expect_xover(o, 20, 20000, 2, 2);
            const Column c = column_of(o);
            QCOMPARE(std::accumulate(c.high.begin(), c.high.end(), 0)
                         + c.low[0] + c.low[1] + c.ble[0] + c.ble[1] + c.coax[0] + c.coax[1], 0);
        }
        get_channel_delay(4, delay);
        QCOMPARE(delay, 7.0f);
        get_band(0, 0, freq, bg, q);
        QCOMPARE(bg, 4.0f);
    }

    void bypass_and_restore()
    {
        ModelFixture f(0);
        ChannelData* c = channel_list[2];
        c->set_band_gain(4, -7.5f);
        c->set_band_freq(4, 55);
        c->set_band_q(4, 1.5f);
        // A bypass zeroes the live gains and keeps a copy of all 31 bands until clear_saved_eq is
        // called.
        c->bypass_eq();
        int freq;
        float gain, q;
        get_band(2, 4, freq, gain, q);
        QCOMPARE(gain, 0.0f);
        QCOMPARE(saved_eq_count(2), 31);
        c->restore_eq();
        get_band(2, 4, freq, gain, q);
        QCOMPARE(gain, -7.5f);
        QCOMPARE(freq, 55);
        QCOMPARE(q, 1.5f);
        QCOMPARE(saved_eq_count(2), 31);  // kept until cleared
        c->clear_saved_eq();
        QCOMPARE(saved_eq_count(2), 0);
        c->set_band_gain(4, 2.0f);
        // With no saved copy, a restore leaves the live bands unchanged.
        c->restore_eq();  // nothing saved: unchanged
        get_band(2, 4, freq, gain, q);
        QCOMPARE(gain, 2.0f);
    }

    // A second bypass must not save the zeroed gains over the user's bands.
    void second_bypass_keeps_the_first_saved_bands()
    {
        ModelFixture f(0);
        ChannelData* c = channel_list[0];
        c->set_band_gain(10, 5.5f);
        c->bypass_eq();
        // A second bypass leaves the first saved copy in place.
        c->bypass_eq();
        c->restore_eq();
        int freq;
        float gain, q;
        get_band(0, 10, freq, gain, q);
        QCOMPARE(gain, 5.5f);
        // After a restore the next bypass saves the current bands again.
        c->set_band_gain(10, -1.0f);
        c->bypass_eq();
        c->restore_eq();
        get_band(0, 10, freq, gain, q);
        QCOMPARE(gain, -1.0f);
    }

    void copy_channel_copies_gain_crossover_and_bands_only()
    {
        ModelFixture f(0);
        set_channel_gain(2, -4.0f);
        set_channel_delay(2, 3.0f);
        set_hp_freq_linked(2, 111);
        set_lp_slope_linked(2, 7);
        set_band_q_linked(2, 30, 9.0f);
        // Output 3's enabled flag on band 30 is cleared so the copy can be seen to set it again.
        channel_list[3]->bands[30]->enabled = 0;
        // Gain, crossover and band records are copied from output 2 to output 3. Delay stays at
        // 20, and the position stays at output 3's own 12.
        copy_channel(2, 3);
        float gain, delay;
        get_channel_gain(3, gain);
        get_channel_delay(3, delay);
        QCOMPARE(gain, -4.0f);
        QCOMPARE(delay, 20.0f);
        QCOMPARE(get_hp_freq(3), 111);
        QCOMPARE(int(get_lp_slope(3)), 7);
        QCOMPARE(int(get_speaker_type(3)), 12);
        int freq;
        float g, q;
        get_band(3, 30, freq, g, q);
        QCOMPARE(q, 9.0f);
        QCOMPARE(channel_list[3]->bands[30]->enabled, 1);
    }

    void out_of_range_indices_are_ignored()
    {
        ModelFixture f(0);
        // In model 0, output 10, band 31, output -1, output 99 and high input 6 are all out of
        // range. Setters ignore them, get_high writes 0, get_hp_freq returns 0, and the partner
        // lookup returns nullptr.
        set_channel_gain(10, 1.0f);
        set_band_gain_linked(0, 31, 1.0f);
        set_band_gain_linked(-1, 0, 1.0f);
        set_speaker_type(99, 3);
        mix_matrix->set_high(6, 0, 9);  // model 0 has six high inputs
        uint8_t v = 7;
        mix_matrix->get_high(6, 0, v);
        QCOMPARE(int(v), 0);
        QCOMPARE(get_hp_freq(10), 0);
        QCOMPARE(find_partner_channel(10), nullptr);
    }

    void colours_and_punctuation()
    {
        // Outputs 0 to 15 have fixed colours; any other index, negative included, gives white.
        QCOMPARE(channel_color(0), QColor(230, 25, 75));
        QCOMPARE(channel_color(15), QColor(1, 0, 117));
        QCOMPARE(channel_color(16), QColor(Qt::white));
        QCOMPARE(channel_color(-1), QColor(Qt::white));
        // The punctuation list holds 29 characters, including the two code points checked below,
        // but not the ASCII '?'.
        QCOMPARE(preset_name_punct.size(), 29);
        QVERIFY(preset_name_punct.contains(QChar(0x3010)));
        QVERIFY(preset_name_punct.contains(QChar(0xFF1F)));
        QVERIFY(!preset_name_punct.contains(QLatin1Char('?')));
    }

    void initial_globals()
    {
        // Path globals start at "C:/", the attenuation ratio at 100, the link type at 0 and the
        // device disconnected. instance() returns the same object on every call.
        QCOMPARE(last_ota_path.get(), QStringLiteral("C:/"));
        QCOMPARE(last_save_whole_path.get(), QStringLiteral("C:/"));
        QCOMPARE(int(attenuation_ratio), 100);
        QCOMPARE(int(link_type), 0);
        QVERIFY(!device_connected);
        QCOMPARE(DeviceData::instance(), DeviceData::instance());
    }
};

// No widgets are used, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestDeviceModel)
#include "tst_device_model.moc"
