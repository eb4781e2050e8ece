// The program's random source: a 64-bit Mersenne twister, reseeded from
// the system clock mixed with a running count, so that two reseeds within
// one clock reading still start different sequences.
#pragma once

#include "toolkit/services.h"

#include <cstdint>
#include <random>

namespace tk::qt {

class ClockRandom : public Random {
public:
    ClockRandom();
    void reseed() override;
    double uniform() override;

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_reseeds = 0;
    double m_last = -1.0;
    bool m_fresh = false;
};

} // namespace tk::qt
