#include "Application.h"

#include "AccessibleControls.h"
#include "Fonts.h"

#include <QFont>

namespace runtime {

Application::Application(int &argc, char **argv, QStringView title, QStringView desktopId)
    : QApplication(argc, argv)
{
    setApplicationName(title.toString());
    setDesktopFileName(desktopId.toString());
    installAccessibleControls();
    // Message boxes, too, speak Traditional Chinese.
    setFont(fontFrom(DefaultFormFont));
}

} // namespace runtime
