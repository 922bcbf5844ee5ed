#pragma once

namespace respcurve {

// db[i] = 10 log10(power[i]) as float, for a whole response at once. The
// logarithm is taken by a short series that the compiler can vectorise; it
// is exact to far below float resolution. Zero, infinite, NaN and subnormal
// powers go through the library logarithm.
void power_to_db(const double* power, float* db, int count);

} // namespace respcurve
