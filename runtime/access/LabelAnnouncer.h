#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace runtime {

// Tells screen readers what a window's labels say once the program has
// changed them. They speak a change of the control that has the focus, and
// the player who clicked a label (開始玩) is still in the answer field: so
// once the event that changed the labels is over, each row of labels that
// changed is read out as the player sees it, left to right ("78 + 31"),
// once however many of its labels changed.
//
// Screen readers see this widget as a notification, which they read out
// when it is shown: it takes the text as its name and is shown anew. It has
// no size and draws nothing.
class LabelAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit LabelAnnouncer(QWidget *window);

    void changed(QLabel *label);

private:
    void announce();
    QString rowText(const QLabel *label) const;

    QList<QPointer<QLabel>> m_changed;
};

} // namespace runtime
