#include "DialogPlacement.h"

#include "gtk-shell-client-protocol.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace runtime {

namespace {

// The version that can release a surface's object again: each box is a new
// surface, and the objects of older versions would outlive them.
constexpr uint32_t ShellVersion = 4;

void onGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    if (std::strcmp(interface, gtk_shell1_interface.name) == 0 && version >= ShellVersion)
        *static_cast<gtk_shell1 **>(data) =
            static_cast<gtk_shell1 *>(wl_registry_bind(registry, name, &gtk_shell1_interface, ShellVersion));
}

void onGlobalRemove(void *, wl_registry *, uint32_t)
{ }

constexpr wl_registry_listener RegistryListener{onGlobal, onGlobalRemove};

// GNOME's shell extension, where the compositor offers it. Looked for on a
// queue of its own, so that the toolkit's events are left to the toolkit.
// Its events and those of the objects made from it go to the toolkit's
// queue, which drops them, as they have no listener.
gtk_shell1 *findGtkShell(wl_display *display)
{
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *onOwnQueue = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(onOwnQueue), queue);
    wl_registry *registry = wl_display_get_registry(onOwnQueue);
    gtk_shell1 *shell = nullptr;
    wl_registry_add_listener(registry, &RegistryListener, &shell);
    wl_display_roundtrip_queue(display, queue);
    if (shell)
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(shell), nullptr);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(onOwnQueue);
    wl_event_queue_destroy(queue);
    return shell;
}

gtk_shell1 *gtkShell(wl_display *display)
{
    static gtk_shell1 *const shell = findGtkShell(display);
    return shell;
}

// The box's object in GNOME's extension, released with the box's window.
class ModalMark : public QObject
{
public:
    ModalMark(gtk_surface1 *surface, QWindow *window) : QObject(window), m_surface(surface) { }
    ~ModalMark() override { gtk_surface1_release(m_surface); }

private:
    gtk_surface1 *m_surface;
};

// The window's mark, or none where GNOME's extension is not offered.
ModalMark *markModal(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
    auto *surface = static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window));
    if (!display || !surface)
        return nullptr;
    gtk_shell1 *shell = gtkShell(display);
    if (!shell)
        return nullptr;
    gtk_surface1 *modal = gtk_shell1_get_gtk_surface(shell, surface);
    gtk_surface1_set_modal(modal);
    return new ModalMark(modal, window);
}

// Marks the box each time it is shown: the box hears ShowToParent once its
// window is on the desktop, within show(), before the event loop runs again.
class ModalDialogMarker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent) {
            // Shown again, it may be a new surface: the old mark goes.
            delete m_mark;
            if (QWindow *window = static_cast<QWidget *>(watched)->windowHandle())
                m_mark = markModal(window);
        }
        return false;
    }

private:
    QPointer<ModalMark> m_mark;
};

} // namespace

void markAsModalDialog(QWidget *box)
{
    box->installEventFilter(new ModalDialogMarker(box));
}

} // namespace runtime
