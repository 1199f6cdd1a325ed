#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

// While it lives, answers every message box the way a player would: once the
// box is up and modal, records what it shows, then presses its OK button.
class MessageBoxAnswerer : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        Qt::TextFormat format; // PlainText shows a pasted "<b>1</b>" as typed
        QImage sign;           // the picture beside the text; null for none
        QList<QMessageBox::StandardButton> buttons;
        QStringList buttonTexts;
        Qt::WindowModality modality;
        bool wasActiveModal; // the box QApplication::activeModalWidget() gave
        int width;
    };

    MessageBoxAnswerer() { qApp->installEventFilter(this); }
    ~MessageBoxAnswerer() override { qApp->removeEventFilter(this); }

    QList<Box> boxes;

    // The sign Qt's own warning box shows.
    static QImage warningSign()
    {
        const QMessageBox reference(QMessageBox::Warning, {}, {});
        return reference.iconPixmap().toImage();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(object);
        if (box && event->type() == QEvent::Show) {
            // Queued, so it runs inside the box's own event loop, as a click would.
            QMetaObject::invokeMethod(box, [this, box] { answer(box); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answer(QMessageBox *box)
    {
        Box seen{box->windowTitle(),
                 box->text(),
                 box->textFormat(),
                 box->iconPixmap().toImage(),
                 {},
                 {},
                 box->windowModality(),
                 QApplication::activeModalWidget() == box,
                 box->width()};
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << box->standardButton(button);
            seen.buttonTexts << button->text();
        }
        boxes << seen;
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
};
