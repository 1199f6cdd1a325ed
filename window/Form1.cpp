#include "Form1.h"

#include "Form1Description.h"
#include "Messages.h"

Form1::Form1(runtime::RandomSource &random)
    : m_form(Form1Description), Label1(m_form.label(u"Label1")), Label3(m_form.label(u"Label3")),
      Text1(m_form.textField(u"Text1")), m_round(random)
{
    m_form.onClick(u"Label5", [this] { Label5_Click(); });
    m_form.onClick(u"Label6", [this] { Label6_Click(); });
}

// 開始玩: a new pair of numbers in the two slots.
void Form1::Label5_Click()
{
    const AddendTexts texts = m_round.StartRound();
    Label1.setText(texts.first);
    Label3.setText(texts.second);
}

// 輸入答案: the verdict on the typed answer. A text that is not a number
// unwinds this procedure before any message; the click delivery reports it.
void Form1::Label6_Click()
{
    const Verdict verdict = m_round.CheckAnswer(Text1.text());
    runtime::ShowMessage(messageText(verdict));
}
