/*
 * Gives the web build's texts that name the display tried and tell how to get a display, the
 * platform plugin and the Chinese face.
 */
#include "Platform.h"

namespace runtime {

QByteArray displayTried()
{
    return "the page";
}

QByteArray howToGetADisplay(const QByteArray &)
{
    return "open the page in a browser with WebAssembly and WebGL";
}

QByteArray howToGetPlatformPlugin(const QByteArray &)
{
    return "serve the page's folder whole, as it was built";
}

QByteArray howToGetChineseFace()
{
    return "serve the page's folder whole, with its fonts";
}

} // namespace runtime
