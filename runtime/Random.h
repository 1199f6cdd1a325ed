#pragma once

#include <cstdint>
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

// A 64-bit Mersenne Twister seeded from the system clock in nanoseconds.
// The generator is the standard library's, so its quality is well known and
// no code of ours stands between it and the fractions but a shift.
class ClockSeededRandom final : public RandomSource
{
public:
    ClockSeededRandom();

    void Reseed() override;
    double NextFraction() override;

    std::uint64_t seed() const { return m_seed; }

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_seed = 0;
};

} // namespace runtime
