/*
 * Gathers the labels changed during one event and, once the event loop runs again, reads each
 * changed row out through this hidden widget. A label joins a batch only once, and one deleted in
 * the meantime is skipped.
 */
#include "LabelAnnouncer.h"

#include <QLabel>

#include <algorithm>

namespace runtime {

LabelAnnouncer::LabelAnnouncer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("LabelAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void LabelAnnouncer::changed(QLabel *label)
{
    // Only a batch's first change queues announce; later changes join the list it will read.
    if (m_changed.isEmpty())
        QMetaObject::invokeMethod(this, &LabelAnnouncer::announce, Qt::QueuedConnection);
    if (!m_changed.contains(label))
        m_changed.append(label);
}

void LabelAnnouncer::announce()
{
    QStringList rows;
    for (const QPointer<QLabel> &label : std::as_const(m_changed)) {
        if (!label)
            continue;
        const QString row = rowText(label);
        if (!row.isEmpty() && !rows.contains(row))
            rows.append(row);
    }
    m_changed.clear();
    // With the window hidden the batch is dropped unread.
    if (rows.isEmpty() || !parentWidget()->isVisible())
        return;
    setAccessibleName(rows.join(QLatin1Char('\n')));
    hide();
    show();
}

// The visible labels beside `label`, itself included, that overlap its
// height, left to right.
QString LabelAnnouncer::rowText(const QLabel *label) const
{
    QList<const QLabel *> row;
    for (const QLabel *other : parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // Vertical spans overlap; bottom() is a label's last row, so bottom() + 1 lies just below
        // it.
        const bool beside = other->y() < label->geometry().bottom() + 1 && label->y() < other->geometry().bottom() + 1;
        if (beside && other->isVisible() && !other->text().isEmpty())
            row.append(other);
    }
    // (Not std::ranges::sort: the web's C++ library, libc++ 14, has none.)
    std::sort(row.begin(), row.end(), [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QLabel *each : row)
        texts.append(each->text());
    return texts.join(QLatin1Char(' '));
}

} // namespace runtime
