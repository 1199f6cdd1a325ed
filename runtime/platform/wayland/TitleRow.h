#pragma once

#include <QWidget>

#include <memory>

namespace runtime {

// The title rows the program draws on Wayland, where it leaves none to the
// toolkit (see linux/LinuxPlatform.cpp for why).

// To be called before the toolkit starts: tells Qt's Wayland platform that
// it draws no title bars, as every window has a title row of the program's
// own. Otherwise Qt 6.4, on the first window's show, starts the graphics
// driver (EGL, some 50 MiB) only to learn whether it could draw one, for
// windows that it draws in software. A player's own setting stays.
void leaveTitleBarsToTheProgram();

// Makes `window` frameless and gives it a title row: its caption, a close
// box, and a row to drag it by. A double click on it does nothing: the
// windows are of a fixed size. The row lies over the window's top, which
// the window's contents margins keep clear for it, so a layout (a message
// box's) lays the contents out below it. Gives the width the window needs
// for the whole caption; the window's contents set its width.
int addTitleRow(QWidget *window);

// A frameless top-level window, a TitledFrame, with a title row above
// `contents`, until now a window of its own.
std::unique_ptr<QWidget> frameWithTitleRow(std::unique_ptr<QWidget> contents);

} // namespace runtime
