#pragma once

#include "Verdict.h"

#include <QString>
#include <QtGlobal>

namespace runtime {
class RandomSource;
}

// The display texts StartRound gives: first that of FirstAddend, then that of
// SecondAddend.
struct AddendTexts
{
    QString first;
    QString second;
};

// One addition exercise: two addends and the rules that draw and judge them.
// Both addends are 0 until the first StartRound.
class QuizRound
{
public:
    explicit QuizRound(runtime::RandomSource &random) : m_random(random) { }

    // Reseeds, draws FirstAddend then SecondAddend, each 1 to 100, and gives
    // their texts.
    AddendTexts StartRound();

    // Judges the answer text against the sum. Throws the run time's error,
    // and gives no verdict, when the text is not a number or is one beyond
    // the double range.
    Verdict CheckAnswer(const QString &answer) const;

    qint16 FirstAddend() const { return m_firstAddend; }
    qint32 SecondAddend() const { return m_secondAddend; }

private:
    runtime::RandomSource &m_random;
    qint16 m_firstAddend = 0;
    qint32 m_secondAddend = 0;
};
