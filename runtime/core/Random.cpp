#include "Random.h"

#include <chrono>

namespace runtime {

double fractionFromBits(std::uint64_t bits)
{
    return double(bits >> 11) * 0x1.0p-53;
}

std::uint64_t systemClockNanoseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

ClockSeededRandom::ClockSeededRandom(Clock clock) : m_clock(std::move(clock))
{
    Reseed();
}

void ClockSeededRandom::Reseed()
{
    // Two rounds started within one tick of a coarse clock, or after the
    // clock was set back, would otherwise replay earlier numbers: never reuse
    // a seed.
    const std::uint64_t clock = m_clock();
    m_seed = clock > m_seed ? clock : m_seed + 1;
    m_engine.seed(m_seed);
}

double ClockSeededRandom::NextFraction()
{
    return fractionFromBits(m_engine());
}

} // namespace runtime
