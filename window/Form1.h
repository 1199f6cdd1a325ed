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

    void show() { m_form.show(); }

    void Label5_Click();
    void Label6_Click();

    // The window itself, for tests, benchmarks and screenshots.
    QWidget *widget() const { return m_form.widget(); }

private:
    runtime::Form m_form;
    runtime::Label Label1;
    runtime::Label Label3;
    runtime::TextField Text1;
    QuizRound m_round;
};
