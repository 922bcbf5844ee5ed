#include "PowerToDb.h"

#include "VectorClones.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace respcurve {
namespace {

constexpr double kPowerDbPerLn = 4.342944819032518276511289;   // 10 / ln 10
constexpr double kLn2 = 0.693147180559945309417232;
// High word of sqrt(1/2): the mantissa is brought into [sqrt(1/2), sqrt(2)).
constexpr uint32_t kSqrtHalfHighWord = 0x3fe6a09eu;
constexpr int kHighWordMantissaBits = 20;
constexpr uint64_t kLowWordMask = 0xffffffffu;

// ln x for a positive normal x: x = m 2^e with m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172. The series is
// cut after s^13; what is left is below 1e-12. Works on the high 32 bits so
// that every step has a vector form.
double series_log(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Unsigned until the shift, so that no input overflows.
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    const int32_t exponent = static_cast<int32_t>(high - kSqrtHalfHighWord) >> kHighWordMantissaBits;
    const uint32_t m_high = high - (static_cast<uint32_t>(exponent) << kHighWordMantissaBits);
    const uint64_t m_bits = (static_cast<uint64_t>(m_high) << 32) | (bits & kLowWordMask);
    double m;
    std::memcpy(&m, &m_bits, sizeof m);
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double series =
        1.0 + z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11 + z * (1.0 / 13))))));
    return static_cast<double>(exponent) * kLn2 + 2.0 * s * series;
}

bool is_positive_normal(double x)
{
    return x >= DBL_MIN && x <= DBL_MAX;
}

} // namespace

RESPCURVE_VECTOR_CLONES
void power_to_db(const double* power, float* db, int count)
{
    for (int i = 0; i < count; ++i) {
        db[i] = static_cast<float>(kPowerDbPerLn * series_log(power[i]));
    }
    for (int i = 0; i < count; ++i) {
        if (!is_positive_normal(power[i])) {
            db[i] = static_cast<float>(kPowerDbPerLn * std::log(power[i]));
        }
    }
}

} // namespace respcurve
