#include "AccessibleControls.h"

#include "AccessibleField.h"
#include "FormWindow.h"
#include "LabelAnnouncer.h"
#include "LabelControl.h"
#include "TitledFrame.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace runtime {

namespace {

// A label as assistive technology sees it: static text named by its text, or,
// once it has a click procedure, a push button with a Press action. The role
// is decided at each query: the toolkit makes and keeps a label's interface
// as soon as its first text is set, before any procedure is bound.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(LabelControl *label) : QAccessibleWidget(label, QAccessible::StaticText) { }

    QAccessible::Role role() const override
    {
        return label()->hasClickProcedure() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? label()->text() : QAccessibleWidget::text(kind);
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }

    QStringList actionNames() const override
    {
        return label()->hasClickProcedure() ? QStringList{pressAction()} : QStringList{};
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &action) override
    {
        // A press arrives as a call from the assistive tool, which waits for
        // it to return; a procedure that opens a modal box would hold it
        // until the box closed, while the tool has the box to read out.
        if (action == pressAction() && label()->hasClickProcedure())
            label()->clickLater();
    }

private:
    LabelControl *label() const { return static_cast<LabelControl *>(widget()); }
};

// A form is a window of its own (a frame to screen readers), not a pane,
// unless it lies in a frame with the program's own title row (TitledFrame.h):
// the frame is the window then, named by its caption, and the one that
// becomes active. Screen readers follow the focus only inside the active
// window. Decided at each query, as a form goes into its frame once made.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(FormWindow *form) : QAccessibleWidget(form, QAccessible::Window) { }

    QAccessible::Role role() const override { return widget()->isWindow() ? QAccessible::Window : QAccessible::Client; }
};

QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<LabelControl *>(object))
        return new AccessibleLabel(label);
    if (auto *field = qobject_cast<QLineEdit *>(object))
        return new AccessibleField(field);
    if (auto *announcer = qobject_cast<LabelAnnouncer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto *form = qobject_cast<FormWindow *>(object))
        return new AccessibleForm(form);
    if (auto *frame = qobject_cast<TitledFrame *>(object))
        return new QAccessibleWidget(frame, QAccessible::Window);
    return nullptr; // the toolkit's own interface
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(accessibleControl);
}

void describeBox(QWidget *box, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // For the screen reader that comes with Qt 6.8 (Orca 48 on Debian 13):
    // it reads an alert's description, or else of the labels in it only
    // those of three words or more, which a text in Chinese, written without
    // spaces, never is. Orca 43, beside Qt 6.4 on Debian 12, reads every
    // label, and would read the text twice.
    box->setAccessibleDescription(text);
#else
    Q_UNUSED(box);
    Q_UNUSED(text);
#endif
}

} // namespace runtime
