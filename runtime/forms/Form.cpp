#include "Form.h"

#include "BoxColours.h"
#include "ClickDelivery.h"
#include "Fonts.h"
#include "FormWindow.h"
#include "LabelAnnouncer.h"
#include "LabelControl.h"
#include "Picture.h"
#include "Platform.h"
#include "ShapeControl.h"

#include <QIcon>
#include <QLineEdit>

#include <limits>
#include <map>

namespace runtime {

namespace {

QColor colorFrom(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

Qt::Alignment horizontal(Alignment alignment)
{
    return alignment == Alignment::Centred ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget *makeLabel(const ControlDescription &control, QWidget *parent)
{
    auto *label = new LabelControl(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(control.text.toString());
    // Laid out from the top edge, never centred vertically.
    label->setAlignment(Qt::AlignTop | horizontal(control.alignment));
    label->setAutoFillBackground(true);
    setBoxColour(label, colorFrom(control.backColor));
    return label;
}

QWidget *makeTextField(const ControlDescription &control, QWidget *parent)
{
    auto *field = new QLineEdit(control.text.toString(), parent);
    field->setFrame(false);
    // QLineEdit stops at 32,767 characters unless told otherwise; a text
    // field sets no limit of its own.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAlignment(horizontal(control.alignment) | Qt::AlignVCenter);
    setBoxColour(field, colorFrom(control.backColor));
    return field;
}

QWidget *makeShape(const ControlDescription &control, QWidget *parent)
{
    return new ShapeControl(colorFrom(control.backColor), colorFrom(control.borderColor.value_or(Rgb{})), parent);
}

QWidget *makeControl(const ControlDescription &control, QWidget *parent)
{
    switch (control.kind) {
    case ControlKind::Label:
        return makeLabel(control, parent);
    case ControlKind::TextField:
        return makeTextField(control, parent);
    case ControlKind::RoundedRectangle:
        return makeShape(control, parent);
    }
    return nullptr;
}

template <typename Widget>
Widget *findControl(const QWidget *window, QStringView name)
{
    auto *control = window->findChild<Widget *>(name.toString(), Qt::FindDirectChildrenOnly);
    if (!control)
        qFatal("%s has no control %s of that kind", qPrintable(window->objectName()), qPrintable(name.toString()));
    return control;
}

} // namespace

void Label::setText(const QString &text)
{
    m_label->setText(text);
    m_announcer->changed(m_label);
}

QString TextField::text() const
{
    return m_field->text();
}

Form::Form(const FormDescription &description)
{
    auto client = std::make_unique<FormWindow>(description.picture.toString(),
                                               description.finePicture ? description.finePicture() : QByteArrayView());
    FormWindow *window = m_window = client.get();
    window->setObjectName(description.name.toString());
    // A fixed single border: title bar, system menu and close box only.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(pixels(description.clientWidth), pixels(description.clientHeight));
    // The window itself, or where the program draws its own title rows, a
    // frame with one above it (see Platform.h).
    m_topLevel = topLevelFor(std::move(client));
    QWidget *topLevel = m_topLevel.get();
    topLevel->setWindowTitle(description.caption.toString());
    QIcon icon;
    for (const QStringView image : description.iconImages)
        icon.addPixmap(loadPicture(image.toString()));
    topLevel->setWindowIcon(icon);
    // The window's font is what controls take where their description names
    // no font of their own, and what fills in the rest of those that do. Every
    // property counts as set, the defaults too, so it takes nothing from the
    // application's font: a platform theme such as qt6ct sets that once the
    // window is made, and every control keeps the face and size that its
    // text was fitted to.
    QFont windowFont = fontFrom(DefaultFormFont);
    windowFont.setResolveMask(QFont::AllPropertiesResolved);
    window->setFont(windowFont);

    std::map<int, QWidget *> tabOrder;
    for (const ControlDescription &control : description.controls) {
        // Created bottom first, so each new control lies over the earlier ones.
        QWidget *widget = makeControl(control, window);
        widget->setObjectName(control.name.toString());
        const QRect rect = pixelRect(control.rectangle);
        widget->move(rect.topLeft());
        widget->setFixedSize(rect.size());
        if (control.font)
            widget->setFont(fontFrom(*control.font));
        if (control.tabIndex)
            tabOrder.emplace(*control.tabIndex, widget);
    }

    QWidget *previous = nullptr;
    QWidget *firstFocusable = nullptr;
    for (const auto &[index, widget] : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        // The label just before a text field in tab order is the field's
        // caption: screen readers name the field by it.
        auto *field = qobject_cast<QLineEdit *>(widget);
        if (auto *caption = qobject_cast<QLabel *>(previous); caption && field)
            caption->setBuddy(field);
        previous = widget;
        if (!firstFocusable && (widget->focusPolicy() & Qt::TabFocus))
            firstFocusable = widget;
    }
    m_announcer = new LabelAnnouncer(window);

    // The window opens with the focus in the first control, in tab order,
    // that takes it.
    if (firstFocusable)
        firstFocusable->setFocus();
}

Form::~Form() = default;

void Form::show()
{
    m_topLevel->show();
}

Label Form::label(QStringView name) const
{
    return Label(findControl<QLabel>(m_window, name), m_announcer);
}

TextField Form::textField(QStringView name) const
{
    return TextField(findControl<QLineEdit>(m_window, name));
}

void Form::onClick(QStringView label, std::function<void()> procedure)
{
    findControl<LabelControl>(m_window, label)->setClickProcedure([procedure = std::move(procedure)] {
        deliverClick(procedure);
    });
}

QWidget *Form::widget() const
{
    return m_window;
}

} // namespace runtime
