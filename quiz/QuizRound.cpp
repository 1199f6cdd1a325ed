#include "QuizRound.h"

#include "Numbers.h"
#include "Random.h"

#include <cmath>

namespace {

// The factor is single precision; the product with a double fraction is
// formed in double, so the largest fraction below 1 gives 99.99…, never 100.
constexpr float Range = 100.0f;

double drawAddend(runtime::RandomSource &random)
{
    return std::floor(random.NextFraction() * Range) + 1;
}

} // namespace

AddendTexts QuizRound::StartRound()
{
    m_random.Reseed();
    // Sequenced statements: the first draw is FirstAddend's, the second is
    // SecondAddend's, and both are stored before either text is made.
    m_firstAddend = runtime::toInt16(drawAddend(m_random));
    m_secondAddend = runtime::toInt32(drawAddend(m_random));
    return {runtime::IntegerText(m_firstAddend), runtime::IntegerText(m_secondAddend)};
}

Verdict QuizRound::CheckAnswer(const QString &answer) const
{
    const double answerValue = runtime::ParseNumber(answer);
    const qint32 sum = qint32(m_firstAddend) + m_secondAddend;
    // Numbers, not texts: "012" and "12.0" are 12. Exact, with no tolerance.
    return double(sum) == answerValue ? Verdict::Right : Verdict::Wrong;
}
