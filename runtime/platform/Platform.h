#pragma once

#include <QByteArray>

#include <memory>

class QDialog;
class QWidget;

namespace runtime {

// Everything that differs from one platform to another, and nothing else.
// The forms call these and name no platform themselves; each platform's room
// beside this file implements them (linux/, which hands what only Wayland
// needs to wayland/; windows/; web/), and the build links the room of the
// system it builds for.

// Before the toolkit starts: the settings it reads as it starts.
void beforeToolkitStarts();

// Once the event loop has ended with `status`, before the toolkit's teardown.
void afterEventLoop(int status);

// Whether the program draws its windows' title rows itself, rather than the
// desktop drawing its title bars.
bool drawsOwnTitleRows();

// The top-level window that shows `contents`, a form's window and a window of
// its own until now: `contents` itself, or where the program draws its own
// title rows, a frame (a TitledFrame) with one above `contents`.
std::unique_ptr<QWidget> topLevelFor(std::unique_ptr<QWidget> contents);

// Readies a message box's title before the box is shown: where the program
// draws its own title rows, gives it one. Gives the width the whole caption
// needs, in that row or in the desktop's title bar.
int prepareTitle(QWidget *box);

// Has the desktop place `box`, a message box with a parent window, as it
// places its own modal dialogs: over the parent. To be called before the box
// is shown.
void placeAsModalDialog(QWidget *box);

// Shows `box`, modal to the whole application, and lets it go once the
// player dismisses it. On the desktop this returns only then; on the web,
// where the browser runs the one event loop and a nested one cannot wait
// inside a click's procedure, at once.
void showModal(std::unique_ptr<QDialog> box);

// What the program tells a player who lacks something, in the words of the
// system it runs on: Debian's packages on Linux, the program's own folder and
// Windows' settings on Windows, the page's folder on the web.

// The display the toolkit tried, as a person would name it.
QByteArray displayTried();

// What to do when no display could be opened, as the end of a sentence.
QByteArray howToGetADisplay(const QByteArray &command);

// How to get Qt's plugin for a platform, as the end of a sentence: "install
// the Debian package qt6-wayland".
QByteArray howToGetPlatformPlugin(const QByteArray &plugin);

// How to get a face for Traditional Chinese, as the end of a sentence.
QByteArray howToGetChineseFace();

} // namespace runtime
