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
        // Announcements: one region, whose text is the latest.
        m_live = element("div", "status");
        m_live.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
        m_root.call<void>("appendChild", m_live);
        val::global("document")["body"].call<void>("appendChild", m_root);

        m_sync.setSingleShot(true);
        m_sync.setInterval(0);
        connect(&m_sync, &QTimer::timeout, this, &Mirror::sync);
        // Qt tells an accessibility bridge of every change once one is
        // active; its web platform has none, so the mirror is one.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&Mirror::updated);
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
        if (type == "click" && control->actionInterface()) {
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
                tag = "button";
            else
                tag = "div", role = "button";
            events = {"click"};
            break;
        case QAccessible::EditableText:
            tag = "input", events = {"input", "keydown"};
            break;
        case QAccessible::StaticText:
            tag = "div";
            break;
        case QAccessible::Dialog:
        case QAccessible::AlertMessage:
            tag = "div", role = "alertdialog", events = {"keydown"};
            break;
        default:
            return val::undefined();
        }
        val made = element(tag, role);
        made["dataset"].set("mirror", std::to_string(id));
        if (control->role() == QAccessible::EditableText)
            made.set("type", std::string("text"));
        for (const char *event : events)
            made.call<void>("addEventListener", std::string(event), val::module_property("tolvaniMirrorEvent"));
        m_elements.emplace(id, made);
        return made;
    }

    // Mirrors `control` and what it holds into `parent`, in their order.
    void mirror(QAccessibleInterface *control, val parent, QSet<QAccessible::Id> &present)
    {
        if (control->state().invisible)
            return;
        val mirrored = mirrorOf(control);
        if (!mirrored.isUndefined()) {
            present.insert(QAccessible::uniqueId(control));
            const QString name = control->text(QAccessible::Name);
            switch (control->role()) {
            case QAccessible::EditableText: {
                mirrored.call<void>("setAttribute", std::string("aria-label"), utf8(name));
                const std::string value = utf8(control->text(QAccessible::Value));
                if (mirrored["value"].as<std::string>() != value)
                    mirrored.set("value", value);
                break;
            }
            case QAccessible::Dialog:
            case QAccessible::AlertMessage:
                mirrored.call<void>("setAttribute", std::string("aria-label"), utf8(name));
                mirrored.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
                break;
            default:
                if (mirrored["textContent"].as<std::string>() != utf8(name))
                    mirrored.set("textContent", utf8(name));
            }
            // Put in place once: moving the focused element would blur it.
            if (!mirrored["parentNode"].strictlyEquals(parent))
                parent.call<void>("appendChild", mirrored);
            if (control->role() != QAccessible::Dialog && control->role() != QAccessible::AlertMessage)
                return;
            parent = mirrored;
        }
        for (int i = 0; i < control->childCount(); ++i)
            if (QAccessibleInterface *child = control->child(i))
                mirror(child, parent, present);
    }

    void sync()
    {
        // Whether the page's focus is in the mirror: a screen reader's, or
        // a keyboard's that came through it.
        const bool focusInMirror = m_root.call<bool>("contains", val::global("document")["activeElement"]);
        QSet<QAccessible::Id> present;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(window))
                    mirror(control, m_root, present);
        for (auto it = m_elements.begin(); it != m_elements.end();) {
            if (present.contains(it->first)) {
                ++it;
            } else {
                it->second.call<void>("remove");
                it = m_elements.erase(it);
            }
        }
        // There, the page's focus follows the program's: onto a box's button
        // as the box opens, back to the field as it closes. Elsewhere (on the
        // canvas) it stays: the program has the keyboard there itself.
        if (const auto focused = m_elements.find(m_focus); focusInMirror && focused != m_elements.end())
            focused->second.call<void>("focus");
        m_focus = 0;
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

} // namespace

EMSCRIPTEN_BINDINGS(tolvani_mirror)
{
    emscripten::function("tolvaniMirrorEvent", &onMirrorEvent);
}

void mirrorForScreenReaders()
{
    if (!Mirror::instance)
        Mirror::instance = new Mirror;
}

} // namespace runtime
