/*
 * Gives a QLineEdit's text to assistive technology through Qt's text and editable-text interfaces,
 * reading and writing the field itself on each call and keeping no state of its own. Offsets are
 * character indices into the field's text. The boundary queries resolve the caret offset -2
 * through meant and then use the interface's default reckoning. Edits build the new text and set
 * it whole.
 */
#include "AccessibleField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace runtime {

AccessibleField::AccessibleField(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText)
{ }

QLineEdit *AccessibleField::field() const
{
    return static_cast<QLineEdit *>(widget());
}

void *AccessibleField::interface_cast(QAccessible::InterfaceType type)
{
    // With several bases, each interface pointer is a different subobject of this object, so the
    // cast has to name the interface asked for.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleField::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // readOnly and editable are always opposite, so a field is never reported as both.
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString AccessibleField::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(kind); // the name: the caption's text
}

void AccessibleField::setText(QAccessible::Text kind, const QString &text)
{
    if (kind == QAccessible::Value)
        field()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QString AccessibleField::text(int startOffset, int endOffset) const
{
    // A reversed range gives nothing, and mid clamps an end past the text: text(1, 10) of "40"
    // gives "0", and text(3, 10) gives nothing.
    return startOffset > endOffset ? QString() : field()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleField::characterCount() const
{
    return int(field()->text().size());
}

QString AccessibleField::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font, one colour: the whole text is one run, and past its end
    // there is none.
    const int count = characterCount();
    // For "40", offset 1 gives the run 0 to 2; offset 2, past the end, gives the empty run 2 to 2.
    const bool inside = offset >= 0 && offset < count;
    *startOffset = inside ? 0 : offset;
    *endOffset = inside ? count : offset;
    // No attribute is named.
    return {};
}

int AccessibleField::cursorPosition() const
{
    return field()->cursorPosition();
}

QString AccessibleField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(meant(offset), boundaryType, startOffset, endOffset);
}

QString AccessibleField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                      int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(meant(offset), boundaryType, startOffset, endOffset);
}

QString AccessibleField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(meant(offset), boundaryType, startOffset, endOffset);
}

void AccessibleField::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

// In screen coordinates. The field shows its text from its contents' left
// edge as long as the text fits, which an answer does.
QRect AccessibleField::characterRect(int offset) const
{
    // An offset past the end gives no character, and so an empty rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    QStyleOptionFrame option;
    option.initFrom(field());
    // The area the style gives a line edit's text, less the field's own text margins.
    const QRect contents = field()
                               ->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field())
                               .marginsRemoved(field()->textMargins());
    const QFontMetrics metrics = field()->fontMetrics();
    // Left edge plus the width of the text before the offset: for "40" at offset 1, the advance of
    // "4".
    const int x = contents.x() + metrics.horizontalAdvance(field()->text().left(offset));
    // Centred in the contents: a contents height of 20 and a font height of 14 put the top 3
    // pixels down.
    const int y = contents.y() + (contents.height() - metrics.height()) / 2;
    const QRect rect(x, y, metrics.horizontalAdvance(character), metrics.height());
    // From the field's coordinates to the screen's, by the field's origin on screen.
    return rect.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleField::offsetAtPoint(const QPoint &point) const
{
    // cursorPositionAt takes the field's own coordinates, not the screen's.
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleField::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is brought into view first and then the start, which is left as the caret.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

int AccessibleField::selectionCount() const
{
    // A QLineEdit has at most one selection.
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Any index but 0, or no selection, reads as the empty range 0 to 0.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

void AccessibleField::addSelection(int startOffset, int endOffset)
{
    // There is only one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void AccessibleField::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: 2 to 5 becomes start 2, length 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

void AccessibleField::deleteText(int startOffset, int endOffset)
{
    // A deletion is a replacement by nothing, and an insertion is a replacement of an empty range.
    replaceText(startOffset, endOffset, {});
}

void AccessibleField::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void AccessibleField::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Inserting "0" at 1 in "4" replaces the range 1 to 1 and sets "40".
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace runtime
