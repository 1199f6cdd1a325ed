#pragma once

#include "FormDescription.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QWidget;

namespace runtime {

class FormWindow;
class LabelAnnouncer;

// A label of a form, as the program's code sees it. What the program
// writes on it is read out to screen readers (LabelAnnouncer.h).
class Label
{
public:
    Label(QLabel *label, LabelAnnouncer *announcer) : m_label(label), m_announcer(announcer) { }

    void setText(const QString &text);

private:
    QLabel *m_label;
    LabelAnnouncer *m_announcer;
};

// A text field of a form, as the program's code sees it.
class TextField
{
public:
    explicit TextField(QLineEdit *field) : m_field(field) { }

    QString text() const;

private:
    QLineEdit *m_field;
};

// A window built from its description. It owns the window and its controls
// for its whole life.
class Form
{
public:
    explicit Form(const FormDescription &description);
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    void show();

    // The controls by the names the description gives them. Asking for a
    // name the description lacks is a bug in the program: it stops at once.
    Label label(QStringView name) const;
    TextField textField(QStringView name) const;

    // Runs `procedure` on every click on the label: a press and a release of
    // the left button, both over it.
    void onClick(QStringView label, std::function<void()> procedure);

    // The window's client area, for tests and screenshots: the top-level
    // widget, but where the program draws its own title rows.
    QWidget *widget() const;

private:
    std::unique_ptr<QWidget> m_topLevel; // m_window, or a frame that holds it
    FormWindow *m_window = nullptr;
    LabelAnnouncer *m_announcer = nullptr; // a child of m_window
};

} // namespace runtime
