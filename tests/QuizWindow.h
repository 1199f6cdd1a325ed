#pragma once

#include "Form1.h"
#include "ScriptedRandom.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// The quiz window as the widget tests play it: shown and active, with the
// focus where it opens, over a round drawn from the fractions a test chose.
class QuizWindow
{
public:
    explicit QuizWindow(QList<double> fractions) : random(std::move(fractions)), form(random) { form.show(); }

    // False when the window never became active (the focus checks need it).
    bool waitUntilActive() { return QTest::qWaitForWindowActive(window()); }

    QWidget *window() const { return form.widget(); }

    template <typename Widget = QWidget>
    Widget *control(const QString &name) const
    {
        auto *widget = window()->findChild<Widget *>(name);
        if (!widget)
            qFatal("Form1 has no control %s of that kind", qPrintable(name));
        return widget;
    }

    QString focusedControl() const
    {
        return window()->focusWidget() ? window()->focusWidget()->objectName() : QString();
    }

    ScriptedRandom random;
    Form1 form;
};
