#pragma once

#include <QByteArray>

namespace runtime {

// What the program tells a player who lacks something, in the words of the
// system it runs on: Debian's packages on Linux (PlatformWords.cpp), the
// program's own folder and Windows' settings on Windows
// (PlatformWordsWindows.cpp). The build picks one.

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
