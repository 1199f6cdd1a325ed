#include "Application.h"

#include "AccessibleControls.h"
#include "Fonts.h"
#include "Platform.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace runtime {

ToolkitStartSettings::ToolkitStartSettings()
{
    beforeToolkitStarts();
}

Application::Application(int &argc, char **argv, QStringView title, QStringView desktopId)
    : DisplayGuard(argc > 0 ? argv[0] : nullptr), QApplication(argc, argv)
{
    DisplayGuard::end();
    setApplicationName(title.toString());
    setDesktopFileName(desktopId.toString());
    installAccessibleControls();
    // Message boxes, too, speak Traditional Chinese.
    setFont(fontFrom(DefaultFormFont));
    reportMissingChineseFace();

    // The toolkit's own words (the boxes' OK, the answer field's menu) in
    // the desktop's language, where Qt has a translation for it.
    auto *toolkitWords = new QTranslator(this);
    if (toolkitWords->load(QLocale(), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkitWords);
}

int Application::run()
{
    const int status = exec();
    afterEventLoop(status);
    return status;
}

} // namespace runtime
