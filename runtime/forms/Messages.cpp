#include "Messages.h"

#include "TitleRow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>

namespace runtime {

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // applicationDisplayName() falls back to the application name, which
    // Application sets to the title; setting a display name instead would
    // append it to every window caption.
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (drawsOwnTitleRows()) {
        // A message box takes the width of its text and its buttons, which
        // may be less than its title needs. The buttons' row spans the box:
        // so wide, it makes the box wide enough.
        const int titleWidth = addTitleRow(&box);
        if (auto *buttons = box.findChild<QDialogButtonBox *>()) {
            const QMargins margins = box.layout()->contentsMargins();
            buttons->setMinimumWidth(titleWidth - margins.left() - margins.right());
        }
    }
    box.exec();
}

} // namespace

void ShowMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showWarning(const QString &text)
{
    showBox(QMessageBox::Warning, text);
}

} // namespace runtime
