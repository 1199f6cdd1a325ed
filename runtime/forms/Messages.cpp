#include "Messages.h"

#include "TitleRow.h"

#include <QApplication>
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
    if (drawsOwnTitleRows())
        addTitleRow(&box);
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
