#include "Messages.h"

#include "AccessibleControls.h"
#include "Platform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPixmapCache>
#include <QStyle>

#include <memory>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

enum class Sign { None, Warning };

// The style's warning sign, drawn once for each pixel density. A box given
// QMessageBox::Warning asks the style for a new icon, and with Qt 6.8 each
// one leaves its scaled picture in Qt's pixmap cache, which then grows by
// some 5 KB a warning until it is full (10 MiB); one picture kept there for
// every box leaves nothing.
QPixmap warningSign(const QWidget *box)
{
    const qreal ratio = box->devicePixelRatio();
    const QString key = u"tolvani-warning-sign@"_s + QString::number(ratio);
    QPixmap sign;
    if (!QPixmapCache::find(key, &sign)) {
        QStyle *style = box->style();
        const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        sign = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, box).pixmap(QSize(size, size), ratio);
        QPixmapCache::insert(key, sign);
    }
    return sign;
}

void showBox(Sign sign, const QString &text)
{
    // applicationDisplayName() falls back to the application name, which
    // Application sets to the title; setting a display name instead would
    // append it to every window caption.
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                                             QMessageBox::Ok, QApplication::activeWindow());
    if (sign == Sign::Warning)
        box->setIconPixmap(warningSign(box.get()));
    box->setTextFormat(Qt::PlainText);
    describeBox(box.get(), text);
    box->setWindowModality(Qt::ApplicationModal);
    // A message box takes the width of its text and its buttons, which may
    // be less than its title row needs, ours or the desktop's. The buttons'
    // row spans the box: so wide, it makes the box wide enough.
    const int titleWidth = prepareTitle(box.get());
    if (auto *buttons = box->findChild<QDialogButtonBox *>()) {
        const QMargins margins = box->layout()->contentsMargins();
        buttons->setMinimumWidth(titleWidth - margins.left() - margins.right());
    }
    placeAsModalDialog(box.get());
    showModal(std::move(box));
}

} // namespace

void ShowMessage(const QString &text)
{
    showBox(Sign::None, text);
}

void showWarning(const QString &text)
{
    showBox(Sign::Warning, text);
}

} // namespace runtime
