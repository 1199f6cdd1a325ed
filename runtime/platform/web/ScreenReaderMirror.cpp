#include "ScreenReaderMirror.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace runtime {

namespace {

using emscripten::val;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

class Mirror : public QObject
{
public:
    Mirror()
    {
        m_root = element("div", "");
        m_root.set("className", "for-screen-readers");
        // Announcements: one region, whose text is the latest. A plain live
        // region, not a status bar: a screen reader may pass over a status
        // bar's change that comes with the numbers' own.
        m_live = element("div", "");
        setAttribute(m_live, "aria-live", "polite");
        m_root.call<void>("appendChild", m_live);
        val::global("document")["body"].call<void>("appendChild", m_root);

        m_sync.setSingleShot(true);
        m_sync.setInterval(0);
        connect(&m_sync, &QTimer::timeout, this, &Mirror::sync);
        // Qt tells an accessibility bridge of every change once one is
        // active; its web platform has none, so the mirror is one.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&Mirror::updated);

        // On a touch screen Qt focuses a text box of its own, hidden, to
        // bring up the screen's keyboard: a second, unnamed text box to a
        // screen reader, which shows it while it has the focus however it
        // is hidden. The field's mirror takes the focus from it, and with
        // it the keyboard, whose text comes in as a screen reader's does.
        if (val::global("navigator")["maxTouchPoints"].as<int>() > 0)
            val::global("document")
                .call<void>("addEventListener", std::string("focusin"), val::module_property("tolvaniKeyboardFocus"),
                            true);
    }

    static Mirror *instance;

    // An event of a mirrored element's, from the listeners mirrorOf() adds.
    void domEvent(const val &event)
    {
        const std::string type = event["type"].as<std::string>();
        QAccessibleInterface *control =
            QAccessible::accessibleInterface(std::stoul(event["currentTarget"]["dataset"]["mirror"].as<std::string>()));
        if (!control)
            return;
        if (type == "mousedown") {
            // A label-button takes no focus: a screen reader's press, which
            // some browsers make a mouse's, leaves it where it was.
            event.call<void>("preventDefault");
        } else if (type == "click" && control->actionInterface()) {
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else if (type == "input") {
            control->setText(QAccessible::Value, QString::fromStdString(event["target"]["value"].as<std::string>()));
        } else if (type == "keydown") {
            const std::string key = event["key"].as<std::string>();
            // Tab stays in the field, as on the desktop; Escape closes a box.
            if (key == "Tab")
                event.call<void>("preventDefault");
            if (key == "Escape")
                if (auto *box = qobject_cast<QDialog *>(control->object()))
                    box->reject();
        }
    }

    // The page's focus has come to a text box outside the mirror: the toolkit's
    // own, which has the keyboard come up.
    void keyboardFocus(const val &event)
    {
        const val target = event["target"];
        if (target["tagName"].as<std::string>() != "INPUT" || m_root.call<bool>("contains", target))
            return;
        if (const auto field = m_elements.find(focusAfterBoxes());
            field != m_elements.end() && field->second["tagName"].as<std::string>() == "INPUT")
            field->second.call<void>("focus");
    }

private:
    static void updated(QAccessibleEvent *event) { instance->handle(event); }

    void handle(QAccessibleEvent *event)
    {
        QAccessibleInterface *control = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && control && control->role() == QAccessible::Notification)
            announce(control->text(QAccessible::Name));
        if (event->type() == QAccessible::Focus && control)
            m_focus = QAccessible::uniqueId(control);
        m_sync.start();
    }

    void announce(const QString &text)
    {
        // Emptied first, so that the same text said again is said again.
        m_live.set("textContent", std::string());
        QTimer::singleShot(0, this, [this, text] { m_live.set("textContent", utf8(text)); });
    }

    static val element(const char *tag, const char *role)
    {
        val made = val::global("document").call<val>("createElement", std::string(tag));
        if (*role)
            made.call<void>("setAttribute", std::string("role"), std::string(role));
        return made;
    }

    // The element that mirrors `control`, made the first time; an undefined
    // value for what is not mirrored.
    val mirrorOf(QAccessibleInterface *control)
    {
        const QAccessible::Id id = QAccessible::uniqueId(control);
        if (const auto found = m_elements.find(id); found != m_elements.end())
            return found->second;
        const char *tag = nullptr;
        const char *role = "";
        std::vector<const char *> events;
        switch (control->role()) {
        case QAccessible::Button:
            // A box's button takes the focus; the form's label-buttons take
            // none, as on the desktop, and are pressed where they are.
            if (control->state().focusable)
                tag = "button", events = {"click"};
            else
                tag = "div", role = "button", events = {"mousedown", "click"};
            break;
        case QAccessible::EditableText:
            tag = "input", events = {"input", "keydown"};
            break;
        case QAccessible::StaticText:
            tag = "div";
            break;
        case QAccessible::Dialog:
        case QAccessible::AlertMessage:
            // A dialog, not an alert dialog: screen readers read an alert
            // dialog as it appears and again as the focus comes into it,
            // and the box's OK takes the focus at once.
            tag = "div", role = "dialog", events = {"keydown"};
            break;
        default:
            return val::undefined();
        }
        val made = element(tag, role);
        made.set("id", elementId(id));
        made["dataset"].set("mirror", std::to_string(id));
        if (control->role() == QAccessible::EditableText)
            made.set("type", std::string("text"));
        for (const char *event : events)
            made.call<void>("addEventListener", std::string(event), val::module_property("tolvaniMirrorEvent"));
        m_elements.emplace(id, made);
        return made;
    }

    static bool isBox(QAccessibleInterface *control)
    {
        return control->role() == QAccessible::Dialog || control->role() == QAccessible::AlertMessage;
    }

    static std::string elementId(QAccessible::Id id) { return "mirror-" + std::to_string(id); }

    // Mirrors `control` and what it holds into `parent`, in their order.
    void mirror(QAccessibleInterface *control, val parent, QSet<QAccessible::Id> &present)
    {
        if (control->state().invisible)
            return;
        val mirrored = mirrorOf(control);
        if (!mirrored.isUndefined()) {
            present.insert(QAccessible::uniqueId(control));
            const QString name = control->text(QAccessible::Name);
            if (control->role() == QAccessible::EditableText) {
                setAttribute(mirrored, "aria-label", utf8(name));
                const std::string value = utf8(control->text(QAccessible::Value));
                if (mirrored["value"].as<std::string>() != value)
                    mirrored.set("value", value);
            } else if (isBox(control)) {
                setAttribute(mirrored, "aria-label", utf8(name));
                setAttribute(mirrored, "aria-modal", "true");
            } else if (mirrored["textContent"].as<std::string>() != utf8(name)) {
                mirrored.set("textContent", utf8(name));
            }
            // Put in place once: moving the focused element would blur it.
            if (!mirrored["parentNode"].strictlyEquals(parent))
                parent.call<void>("appendChild", mirrored);
            if (!isBox(control))
                return;
        }
        std::string texts;
        for (int i = 0; i < control->childCount(); ++i) {
            QAccessibleInterface *child = control->child(i);
            if (!child)
                continue;
            mirror(child, mirrored.isUndefined() ? parent : mirrored, present);
            if (child->role() == QAccessible::StaticText && !child->state().invisible
                && !child->text(QAccessible::Name).isEmpty())
                texts += (texts.empty() ? "" : " ") + elementId(QAccessible::uniqueId(child));
        }
        // A box is described by its text: what a screen reader reads with
        // the box's name as the focus comes into it (some read nothing else
        // of a dialog).
        if (isBox(control))
            setAttribute(mirrored, "aria-describedby", texts);
    }

    // Set only when it changes: each change is an event to screen readers.
    static void setAttribute(const val &element, const char *name, const std::string &value)
    {
        if (!element.call<bool>("hasAttribute", std::string(name))
            || element.call<std::string>("getAttribute", std::string(name)) != value)
            element.call<void>("setAttribute", std::string(name), value);
    }

    void sync()
    {
        // Whether the page's focus is in the mirror: a screen reader's, or
        // a keyboard's that came through it.
        const val active = val::global("document")["activeElement"];
        const bool focusInMirror = m_root.call<bool>("contains", active);
        QSet<QAccessible::Id> present;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(window))
                    mirror(control, m_root, present);
        std::vector<val> gone;
        bool focusGoes = false;
        for (auto it = m_elements.begin(); it != m_elements.end();) {
            if (present.contains(it->first)) {
                ++it;
            } else {
                focusGoes = focusGoes || it->second.call<bool>("contains", active);
                gone.push_back(it->second);
                it = m_elements.erase(it);
            }
        }
        // There, the page's focus follows the program's: onto a box's button
        // as the box opens, back to the field as it closes (where the
        // program's focus may come a moment after the box has gone).
        // Elsewhere (on the canvas) it stays: the program has the keyboard
        // there itself.
        if (focusGoes && !m_focus)
            m_focus = focusAfterBoxes();
        if (const auto focused = m_elements.find(m_focus); focusInMirror && focused != m_elements.end())
            focused->second.call<void>("focus");
        m_focus = 0;
        // Only then is what went removed: a screen reader hears the focus
        // move from the box's button to the field, rather than lose the
        // button under it.
        for (val &element : gone)
            element.call<void>("remove");
    }

    // The control of the open window that has the focus, or takes it once
    // the window is active again.
    static QAccessible::Id focusAfterBoxes()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->focusWidget())
                if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(window->focusWidget()))
                    return QAccessible::uniqueId(control);
        return 0;
    }

    val m_root = val::undefined();
    val m_live = val::undefined();
    std::unordered_map<QAccessible::Id, val> m_elements;
    QTimer m_sync;
    QAccessible::Id m_focus = 0;
};

Mirror *Mirror::instance = nullptr;

void onMirrorEvent(val event)
{
    if (Mirror::instance)
        Mirror::instance->domEvent(event);
}

void onKeyboardFocus(val event)
{
    if (Mirror::instance)
        Mirror::instance->keyboardFocus(event);
}

} // namespace

EMSCRIPTEN_BINDINGS(tolvani_mirror)
{
    emscripten::function("tolvaniMirrorEvent", &onMirrorEvent);
    emscripten::function("tolvaniKeyboardFocus", &onKeyboardFocus);
}

void mirrorForScreenReaders()
{
    if (!Mirror::instance)
        Mirror::instance = new Mirror;
}

} // namespace runtime
