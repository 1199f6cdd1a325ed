#pragma once

#include "Form.h"
#include "QuizRound.h"

namespace runtime {
class RandomSource;
}

// The quiz window: its controls, its round, and its two event procedures.
class Form1
{
public:
    explicit Form1(runtime::RandomSource &random);

    void Show() { m_form.Show(); }

    void Label5_Click();
    void Label6_Click();

    const QuizRound &round() const { return m_round; }
    const runtime::Form &form() const { return m_form; }

private:
    runtime::Form m_form;
    runtime::Label Label1;
    runtime::Label Label3;
    runtime::TextField Text1;
    QuizRound m_round;
};
