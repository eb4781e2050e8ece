/*
 * Draws numbers in [0, 1) from a clock-seeded 64-bit twister; the constructor seeds it before any
 * draw.
 */
#include "qt/qt_random.h"

#include <chrono>

namespace tk::qt {

namespace {
std::uint64_t mix(std::uint64_t x)
{
    // splitmix64 finaliser: spreads neighbouring clock readings apart.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}
} // namespace

ClockRandom::ClockRandom()
{
    reseed();
}

void ClockRandom::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    ++m_reseeds;
    // The reseed count is mixed in so that two reseeds within one clock reading get different
    // seeds.
    m_engine.seed(mix(static_cast<std::uint64_t>(now) ^ mix(m_reseeds)));
    m_fresh = true;
}

double ClockRandom::uniform()
{
    // 53 random bits: exactly representable, never 1.
    double r = static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    // The first draw after a reseed is drawn again once if it equals the last value returned.
    if (m_fresh && r == m_last)
        r = static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    m_fresh = false;
    m_last = r;
    return r;
}

} // namespace tk::qt
