/*
 * Implements the device records: free functions over a global list of per-output ChannelData
 * pointers and one MixMatrix, each holding a DeviceLock for its whole run. An output index reaches
 * its record through record(), which returns null for any index outside the list, so reads fall
 * back to zero and writes do nothing. The _linked setters go through apply_linked, which edits the
 * output and then, while lr_link is set, its partner. create_device_records must run before any
 * accessor finds a record.
 */
#include "DeviceData.h"

#include <functional>

// Owns its ChannelData objects. Entry o is built as ChannelData(o), so a record's position in the
// list is its output index.
QList<ChannelData*> channel_list;
// Null before create_device_records and after release_device_records; the source getters then
// report the initial codes and the source setters do nothing.
MixMatrix* mix_matrix = nullptr;

DeviceData::DeviceData()
{
    DeviceLock hold;
    mix_matrix = nullptr;
}

DeviceData* DeviceData::instance()
{
    // Initialisation of a function-local static is thread-safe in C++11.
    // Never destroyed: the records live as long as the process.
    static DeviceData* const the_model = new DeviceData;
    return the_model;
}

namespace {

// The caller must already hold DeviceLock. The bounds check turns a negative or too-large index
// into null instead of an out-of-range access.
ChannelData* record(int o)
{
    return (o >= 0 && o < channel_list.size()) ? channel_list[o] : nullptr;
}

bool valid_band(int n) { return n >= 0 && n < kBandCount; }

// Applies op to output o and, while lr_link is set, to its partner, all
// under one hold of the lock.
void apply_linked(int o, const std::function<void(ChannelData&)>& op)
{
    DeviceLock hold;
    ChannelData* own = record(o);
    if (!own)
        return;
    op(*own);
    if (!lr_link)
        return;
    // find_partner_channel takes the same lock again, which the recursive mutex allows, so the
    // partner is edited under the same hold as the output.
    if (ChannelData* partner = find_partner_channel(o))
        op(*partner);
}

template <typename T, typename Read>
T read_field(int o, Read read)
{
    DeviceLock hold;
    const ChannelData* c = record(o);
    // An index out of range gives a value-initialised T, which is 0 for every type read here.
    return c ? static_cast<T>(read(*c)) : T{};
}

template <typename Write>
void write_field(int o, Write write)
{
    DeviceLock hold;
    if (ChannelData* c = record(o))
        write(*c);
}

} // namespace

void create_device_records()
{
    DeviceLock hold;
    // A second call while records exist changes nothing, even if output_count() now differs;
    // release_device_records has to empty the list first.
    if (!channel_list.isEmpty())
        return;  // built once per run
    for (int o = 0; o < output_count(); ++o)
        channel_list.append(new ChannelData(o));
    mix_matrix = new MixMatrix(kInitialInputSource, kInitialMixSource);
}

void release_device_records()
{
    DeviceLock hold;
    // qDeleteAll frees the objects but leaves their pointers in the list, so clear() must follow
    // before record() is used again.
    qDeleteAll(channel_list);
    channel_list.clear();
    delete mix_matrix;
    mix_matrix = nullptr;
}

void reset_all_channels()
{
    DeviceLock hold;
    for (ChannelData* c : channel_list)
        c->reset();
    if (mix_matrix)
        mix_matrix->reset();
}

void clear_all_channels()
{
    DeviceLock hold;
    for (ChannelData* c : channel_list) {
        c->clear();
        // Each cleared output is also given speaker type code 0 in the matrix, keyed by the
        // record's own index.
        if (mix_matrix)
            mix_matrix->apply_speaker_type(c->index, 0);
    }
}

void clear_all_saved_eq()
{
    DeviceLock hold;
    for (ChannelData* c : channel_list)
        c->clear_saved_eq();
}

void copy_channel(int src, int dst)
{
    DeviceLock hold;
    ChannelData* s = record(src);
    ChannelData* d = record(dst);
    if (s && d)
        d->copy_from(*s);
}

// The returned record stays owned by channel_list while the lock is released on return, so a
// caller that touches it must hold its own DeviceLock, as apply_linked does.
ChannelData* find_partner_channel(int o)
{
    DeviceLock hold;
    const ChannelData* own = record(o);
    if (!own)
        return nullptr;
    // The first record in output order whose speaker_type equals the partner code is returned.
    const int p = partner_speaker_type(own->speaker_type);
    if (p == kNoPartner)
        return nullptr;
    for (ChannelData* c : channel_list)
        if (c->speaker_type == p)
            return c;
    return nullptr;
}

void get_channel_levels(int o, float& gain_db, float& delay_ms, uint8_t& mute, uint8_t& phase)
{
    DeviceLock hold;
    // All four values are read under one hold, so they come from the same state of the record even
    // while the other thread writes to it.
    if (const ChannelData* c = record(o)) {
        gain_db = c->gain_db;
        delay_ms = c->delay_ms;
        mute = c->mute;
        phase = c->phase;
    }
}

void get_channel_gain(int o, float& value)
{
    DeviceLock hold;
    if (const ChannelData* c = record(o))
        value = c->gain_db;
}

void get_channel_delay(int o, float& value)
{
    DeviceLock hold;
    if (const ChannelData* c = record(o))
        value = c->delay_ms;
}

uint8_t get_channel_mute(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.mute; }); }
uint8_t get_channel_phase(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.phase; }); }
int16_t get_speaker_type(int o) { return read_field<int16_t>(o, [](const ChannelData& c) { return c.speaker_type; }); }
int16_t get_eq_mode(int o) { return read_field<int16_t>(o, [](const ChannelData& c) { return c.eq_mode; }); }
int32_t get_hp_freq(int o) { return read_field<int32_t>(o, [](const ChannelData& c) { return c.hp_freq; }); }
uint8_t get_hp_type(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.hp_type; }); }
uint8_t get_hp_slope(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.hp_slope; }); }
int32_t get_lp_freq(int o) { return read_field<int32_t>(o, [](const ChannelData& c) { return c.lp_freq; }); }
uint8_t get_lp_type(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.lp_type; }); }
uint8_t get_lp_slope(int o) { return read_field<uint8_t>(o, [](const ChannelData& c) { return c.lp_slope; }); }

void get_band(int o, int n, int& freq, float& gain_db, float& q)
{
    DeviceLock hold;
    if (const ChannelData* c = record(o); c && valid_band(n))
        c->get_band(n, freq, gain_db, q);
}

BandValues read_band(int o, int n)
{
    // Starts at zeros, which survive unchanged when get_band rejects the output or band index.
    BandValues v;
    get_band(o, n, v.freq, v.gain, v.q);
    return v;
}

int saved_eq_count(int o)
{
    return read_field<int>(o, [](const ChannelData& c) { return c.saved_bands.size(); });
}

int32_t get_input_source()
{
    DeviceLock hold;
    // Without a matrix this reports the same code that create_device_records builds the matrix
    // with.
    return mix_matrix ? mix_matrix->input_source : kInitialInputSource;
}

int32_t get_mix_source()
{
    DeviceLock hold;
    return mix_matrix ? mix_matrix->mix_source : kInitialMixSource;
}

void set_input_source(int32_t code)
{
    DeviceLock hold;
    if (mix_matrix)
        mix_matrix->input_source = code;
}

void set_mix_source(int32_t code)
{
    DeviceLock hold;
    if (mix_matrix)
        mix_matrix->mix_source = code;
}

void set_channel_gain(int o, float value) { write_field(o, [=](ChannelData& c) { c.gain_db = value; }); }
void set_channel_delay(int o, float value) { write_field(o, [=](ChannelData& c) { c.delay_ms = value; }); }
void set_channel_mute(int o, uint8_t value) { write_field(o, [=](ChannelData& c) { c.mute = value; }); }
void set_channel_phase(int o, uint8_t value) { write_field(o, [=](ChannelData& c) { c.phase = value; }); }
void set_eq_mode(int o, int value) { write_field(o, [=](ChannelData& c) { c.eq_mode = value; }); }

void set_band_freq_linked(int o, int n, int value)
{
    // An invalid band is rejected before the lock is taken, so neither the output nor its partner
    // changes.
    if (valid_band(n))
        apply_linked(o, [=](ChannelData& c) { c.set_band_freq(n, value); });
}

void set_band_gain_linked(int o, int n, float value)
{
    if (valid_band(n))
        apply_linked(o, [=](ChannelData& c) { c.set_band_gain(n, value); });
}

void set_band_q_linked(int o, int n, float value)
{
    if (valid_band(n))
        apply_linked(o, [=](ChannelData& c) { c.set_band_q(n, value); });
}

void set_hp_freq_linked(int o, int value) { apply_linked(o, [=](ChannelData& c) { c.hp_freq = value; }); }
void set_hp_type_linked(int o, uint8_t value) { apply_linked(o, [=](ChannelData& c) { c.hp_type = value; }); }
void set_hp_slope_linked(int o, uint8_t value) { apply_linked(o, [=](ChannelData& c) { c.hp_slope = value; }); }
void set_lp_freq_linked(int o, int value) { apply_linked(o, [=](ChannelData& c) { c.lp_freq = value; }); }
void set_lp_type_linked(int o, uint8_t value) { apply_linked(o, [=](ChannelData& c) { c.lp_type = value; }); }
void set_lp_slope_linked(int o, uint8_t value) { apply_linked(o, [=](ChannelData& c) { c.lp_slope = value; }); }
void bypass_eq_linked(int o) { apply_linked(o, [](ChannelData& c) { c.bypass_eq(); }); }
void restore_eq_linked(int o) { apply_linked(o, [](ChannelData& c) { c.restore_eq(); }); }
void reset_eq_linked(int o) { apply_linked(o, [](ChannelData& c) { c.reset_eq(); }); }

void clear_saved_eq_linked(int o)
{
    // A negative index selects the output being edited. current_output is read once, before
    // apply_linked takes the lock.
    apply_linked(o < 0 ? current_output.load() : o, [](ChannelData& c) { c.clear_saved_eq(); });
}

void set_speaker_type(int o, int code)
{
    DeviceLock hold;
    ChannelData* c = record(o);
    if (!c)
        return;
    // The record keeps code narrowed to int16_t while the matrix gets the full int. Both updates
    // happen under one hold, so no reader sees one without the other.
    c->set_speaker_type(static_cast<int16_t>(code));
    if (mix_matrix)
        mix_matrix->apply_speaker_type(o, code);
}
