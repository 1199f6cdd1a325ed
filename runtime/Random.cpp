#include "Random.h"

#include <chrono>

namespace runtime {

ClockSeededRandom::ClockSeededRandom()
{
    Reseed();
}

void ClockSeededRandom::Reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto clock = std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Two rounds started within one tick of a coarse clock would otherwise
    // replay the same numbers: never reuse a seed.
    m_seed = clock > m_seed ? clock : m_seed + 1;
    m_engine.seed(m_seed);
}

double ClockSeededRandom::NextFraction()
{
    // The top 53 bits, scaled by 2^-53: every double k / 2^53 with
    // 0 <= k < 2^53 equally likely, so 1.0 never comes out.
    // (std::generate_canonical can round up to 1.0 in libstdc++.)
    return double(m_engine() >> 11) * 0x1.0p-53;
}

} // namespace runtime
