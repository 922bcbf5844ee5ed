/*
 * Flattens every output record, each mixer column and the system switches into a map from name to
 * text, read while one DeviceLock is held, and diffs two such maps into sorted "name=value" lines.
 * A test takes one map before an action and one after, and changes lists exactly the values the
 * action altered. Floats are printed with nine significant digits, so two different float values
 * never print alike.
 */
#pragma once

#include "DeviceData.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Every value of the device records and the system switches by name, e.g.
// "out3.gain" or "mix.high2.o5", so that a test can list what changed.
class RecordSnapshot {
public:
    // Outputs follow channel_list.size() while mixer columns follow output_count(), so the two
    // parts can cover different output counts. The DeviceLock object lives until return, so every
    // value comes from the same locked read; the switches are read with load().
    static QMap<QString, QString> take()
    {
        QMap<QString, QString> v;
        DeviceLock hold;
        for (int o = 0; o < channel_list.size(); ++o)
            add_output(v, o);
        for (int o = 0; o < output_count(); ++o)
            add_mixer_column(v, o);
        v["input_source"] = QString::number(get_input_source());
        v["mix_source"] = QString::number(get_mix_source());
        v["lr_link"] = QString::number(lr_link.load());
        v["noise_gate_on"] = QString::number(noise_gate_on.load());
        v["dynamic_bass_on"] = QString::number(dynamic_bass_on.load());
        v["amp_mode"] = QString::number(amp_mode.load());
        v["attenuation_ratio"] = QString::number(attenuation_ratio.load());
        v["btg_on"] = QString::number(btg_on.load());
        v["master_mute"] = QString::number(master_mute.load());
        return v;
    }

    // "name=new value" for every value that differs, sorted.
    static QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
    {
        // Walks only the keys of after: a key absent from before compares with an empty string and
        // is listed, while a key present only in before is not. Example: out3.gain going from 0 to
        // 6.5 gives "out3.gain=6.5".
        QStringList out;
        for (auto it = after.constBegin(); it != after.constEnd(); ++it)
            if (before.value(it.key()) != it.value())
                out << it.key() + '=' + it.value();
        out.sort();
        return out;
    }

private:
    // Nine significant digits round-trip any float, so 1.234f prints as its exact stored value
    // rather than as "1.234".
    static QString num(float f) { return QString::number(static_cast<double>(f), 'g', 9); }

    static void add_output(QMap<QString, QString>& v, int o)
    {
        const ChannelData& c = *channel_list[o];
        // Keys start with "out<index>." and bands add "b<n>.", giving names such as
        // "out1.b5.freq".
        const QString p = QString("out%1.").arg(o);
        v[p + "gain"] = num(c.gain_db);
        v[p + "delay"] = num(c.delay_ms);
        v[p + "mute"] = QString::number(c.mute);
        v[p + "phase"] = QString::number(c.phase);
        v[p + "pos"] = QString::number(c.speaker_type);
        v[p + "eq_mode"] = QString::number(c.eq_mode);
        v[p + "hp_freq"] = QString::number(c.hp_freq);
        v[p + "hp_slope"] = QString::number(c.hp_slope);
        v[p + "hp_type"] = QString::number(c.hp_type);
        v[p + "lp_freq"] = QString::number(c.lp_freq);
        v[p + "lp_slope"] = QString::number(c.lp_slope);
        v[p + "lp_type"] = QString::number(c.lp_type);
        for (int n = 0; n < c.bands.size(); ++n) {
            const QString b = p + QString("b%1.").arg(n);
            v[b + "freq"] = QString::number(c.bands[n]->freq);
            v[b + "gain"] = num(c.bands[n]->gain_db);
            v[b + "q"] = num(c.bands[n]->q);
        }
    }

    static void add_mixer_column(QMap<QString, QString>& v, int o)
    {
        // Without a mixer matrix the column adds no keys, so none of its values can show up in
        // changes.
        if (!mix_matrix)
            return;
        // Out parameter shared by every getter call below; each call overwrites it before its
        // value is stored.
        uint8_t cell = 0;
        for (int i = 0; i < mixer_input_count(); ++i) {
            mix_matrix->get_high(i, o, cell);
            v[QString("mix.high%1.o%2").arg(i).arg(o)] = QString::number(cell);
        }
        // Row 0 is the left side and row 1 the right, giving keys such as "mix.low_l.o9".
        const char* sides[] = {"l", "r"};
        for (int r = 0; r < 2; ++r) {
            mix_matrix->get_low(r, o, cell);
            v[QString("mix.low_%1.o%2").arg(sides[r]).arg(o)] = QString::number(cell);
            mix_matrix->get_ble(r, o, cell);
            v[QString("mix.ble_%1.o%2").arg(sides[r]).arg(o)] = QString::number(cell);
            mix_matrix->get_coax(r, o, cell);
            v[QString("mix.coax_%1.o%2").arg(sides[r]).arg(o)] = QString::number(cell);
        }
    }
};
