#pragma once

// Frequency and gain of one band, kept while its output's EQ is bypassed.
struct SavedBand {
    float freq = 0.0f;
    float gain_db = 0.0f;
};
