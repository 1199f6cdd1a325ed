#include "Platform.h"

namespace runtime {

QByteArray displayTried()
{
    return "the Windows desktop";
}

QByteArray howToGetADisplay(const QByteArray &command)
{
    return "start " + command + " on the Windows desktop, not in a service";
}

QByteArray howToGetPlatformPlugin(const QByteArray &)
{
    // The zip's folder whole, as unpacked.
    return "unpack Tolvani's zip again, whole: the plugin belongs in its folder plugins\\platforms";
}

QByteArray howToGetChineseFace()
{
    // 新細明體 itself, which Windows installs with its Traditional Chinese
    // support.
    return "add Windows' optional feature \"Chinese (Traditional) Supplemental Fonts\" (Settings, Apps, Optional "
           "features)";
}

} // namespace runtime
