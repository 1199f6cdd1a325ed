// Draws texts the way the Windows program draws them, on the system it runs
// on, for the test that reads the program's window off the screen under
// Wine (tst_wine.cpp, tests/ScreenText.h). Built with the Windows
// program, not shipped with it.
//
//   draw_texts JOBS FOLDER
//
// JOBS is a UTF-8 file of lines "where<TAB>text"; line n (from 0) is drawn
// into FOLDER/n.png. Where is one of:
//   a control of the quiz window (Label1): the control itself, showing the
//     text, drawn by the window's own code (where a glyph lands within a
//     pixel changes how it is drawn, so the text must lie where it lies);
//   QMessageBox: the text alone, in a box's font on a box's ground, with a
//     blank margin (screentext::drawnCandidate());
//   QMessageBox button: the text on a box's button, as far as the frame.

#include "Application.h"
#include "Form.h"
#include "Form1Description.h"
#include "ScreenText.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QImage drawn(const runtime::Form &window, const QString &where, const QString &text)
{
    if (where == u"QMessageBox") {
        const QColor ground = QApplication::palette("QMessageBox").window().color();
        return screentext::drawnCandidate(text, QApplication::font("QMessageBoxLabel"), ground);
    }
    if (where == u"QMessageBox button") {
        QMessageBox box(QMessageBox::NoIcon, u"Tolvani"_s, text, QMessageBox::Ok);
        auto *button = qobject_cast<QPushButton *>(box.button(QMessageBox::Ok));
        button->setText(text);
        box.adjustSize();
        const QImage face = button->grab().toImage();
        // The text and a margin round it, inside the frame (which the box on
        // the screen draws otherwise: it has the focus).
        QStyleOptionButton option;
        option.initFrom(button);
        QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        inside.adjust(3, 3, -3, -3);
        const QRect text = screentext::inkedRect(screentext::Ink(face.copy(inside))).translated(inside.topLeft());
        const int blank = button->fontMetrics().averageCharWidth();
        return face.copy(text.marginsAdded(QMargins(blank, 1, blank, 1)) & inside);
    }
    window.label(where).setText(text);
    return window.widget()->findChild<QWidget *>(where)->grab().toImage();
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own application object: its fonts, as the boxes get them.
    runtime::Application app(argc, argv, u"Tolvani");
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_texts JOBS FOLDER\n");
        return 2;
    }
    QFile jobs(QString::fromLocal8Bit(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!jobs.open(QIODevice::ReadOnly) || !folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "draw_texts: cannot read %s or write in %s\n", argv[1], argv[2]);
        return 1;
    }
    const runtime::Form window(Form1Description);
    int count = 0;
    for (const QByteArray &line : jobs.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() != 2)
            continue;
        const QString path = folder.filePath(u"%1.png"_s.arg(count++));
        if (!drawn(window, fields[0], fields[1]).save(path)) {
            std::fprintf(stderr, "draw_texts: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
