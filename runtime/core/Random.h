#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace runtime {

// Where a round's numbers come from. The program uses ClockSeededRandom;
// tests put a scripted source in its place.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Takes a new seed; the sequence of fractions starts afresh from it.
    virtual void Reseed() = 0;

    // The next fraction r, 0 <= r < 1, uniformly distributed.
    virtual double NextFraction() = 0;
};

// The fraction for 64 random bits: their top 53 bits scaled by 2^-53, so
// every double k / 2^53 with 0 <= k < 2^53 is equally likely and 1.0 never
// comes out. (std::generate_canonical can round up to 1.0 in libstdc++.)
double fractionFromBits(std::uint64_t bits);

// A clock reading in nanoseconds.
using Clock = std::function<std::uint64_t()>;

// The system clock, in nanoseconds since the epoch.
std::uint64_t systemClockNanoseconds();

// A 64-bit Mersenne Twister seeded from a clock. The generator is the
// standard library's, so its quality is well known and no code of ours stands
// between it and the fractions but a shift.
class ClockSeededRandom final : public RandomSource
{
public:
    explicit ClockSeededRandom(Clock clock = systemClockNanoseconds);

    void Reseed() override;
    double NextFraction() override;

private:
    Clock m_clock;
    std::mt19937_64 m_engine;
    std::uint64_t m_seed = 0;
};

} // namespace runtime
