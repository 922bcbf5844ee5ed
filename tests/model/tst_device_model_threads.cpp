#include "DeviceData.h"

#include <QtTest>
#include <atomic>
#include <thread>

// The worker thread applies device replies while the GUI thread edits and
// reads the same records. Run under ThreadSanitizer this proves that no
// field is touched by both threads at once; the invariant checks prove that
// a linked update of an output and its partner is never seen half-done.
class TestDeviceModelThreads : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        release_device_records();
        model_index = 2;
        create_device_records();
        lr_link = true;
    }
    void cleanup()
    {
        lr_link = false;
        release_device_records();
    }

    void replies_and_edits_never_race()
    {
        constexpr int kRounds = 20000;
        std::atomic<bool> torn{false};

        std::thread worker([&] {
            for (int i = 0; i < kRounds; ++i) {
                // Left sub (0) and right sub (1) are partners.
                set_hp_freq_linked(0, 20 + i % 1000);
                set_band_gain_linked(1, i % kBandCount, float(i % 24) - 12.0f);
                set_channel_delay(i % output_count(), float(i % 20));
                mix_matrix->set_high(i % mixer_input_count(), i % output_count(), i % 101);
                set_input_source(i % 2 ? 4 : 5);
                noise_gate_on = (i % 3) == 0;
                attenuation_ratio = i % 101;
            }
        });

        for (int i = 0; i < kRounds; ++i) {
            set_lp_freq_linked(1, 1000 + i % 1000);
            bypass_eq_linked(0);
            restore_eq_linked(0);
            set_speaker_type(5 + i % 3, i % 2 ? 17 : 0);
            {
                DeviceLock hold;
                if (channel_list[0]->hp_freq != channel_list[1]->hp_freq
                    || channel_list[0]->lp_freq != channel_list[1]->lp_freq)
                    torn = true;
            }
            float delay = 0;
            get_channel_delay(i % output_count(), delay);
            uint8_t cell = 0;
            mix_matrix->get_high(0, 0, cell);
            (void)get_input_source();
            (void)noise_gate_on.load();
        }
        worker.join();
        QVERIFY(!torn);
        QCOMPARE(get_hp_freq(0), get_hp_freq(1));
    }
};

QTEST_GUILESS_MAIN(TestDeviceModelThreads)
#include "tst_device_model_threads.moc"
