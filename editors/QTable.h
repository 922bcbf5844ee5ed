#pragma once

#include <array>

// The Q values a band may take, largest first: entry i belongs to a bandwidth
// of 0.05 + 0.01 * i octaves. The band editor and the graph snap to them.
constexpr int kQTableSize = 296;
extern const std::array<double, kQTableSize> q_table;

// Bandwidth in octaves of entry i.
double q_table_octaves(int i);
