// The real program, started as a user or a packager would start it without
// a display: it answers --help and --version, and where no display can be
// opened it says so and ends with status 1 (no abort, no core file).

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void namesAMissingPlatformPlugin_data();
    void namesAMissingPlatformPlugin();
};

void CommandLineTest::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // DISPLAY; none set when empty
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // what standard output holds, whole
    QTest::addColumn<QString>("error");  // what standard error starts with

    const QString version = u"tolvani %1\n"_s.arg(qEnvironmentVariable("TOLVANI_VERSION"));
    const QString help = u"Usage: tolvani [Qt options]\n"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << QString() << 0 << version << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << QString() << 0 << help << QString();
    QTest::newRow("--help after Qt's options")
        << QStringList{u"-style"_s, u"fusion"_s, u"--help"_s} << QString() << 0 << help << QString();
    QTest::newRow("no display") << QStringList() << QString() << 1 << QString()
                                << u"tolvani: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"_s;
    QTest::newRow("unreachable display") << QStringList() << u":199"_s << 1 << QString()
                                         << u"tolvani: cannot open the X display \":199\".\n"_s;
    QTest::newRow("other arguments change nothing")
        << QStringList{u"--quiz"_s, u"x"_s} << u":199"_s << 1 << QString() << u"tolvani: cannot open the X display"_s;
}

void CommandLineTest::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("TOLVANI_PROGRAM"), arguments);
    QVERIFY(program.waitForFinished(20000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());

    // A crash or an abort (which leaves a core file) is no normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    if (exitCode == 0) {
        QVERIFY2(out.startsWith(output), qPrintable(out));
        QCOMPARE(err, QString());
    } else {
        QCOMPARE(out, QString());
        QVERIFY2(err.startsWith(error), qPrintable(err));
        // Two plain lines and nothing of the toolkit's.
        QCOMPARE(err.count(u'\n'), 2);
        QVERIFY2(!err.contains(u"Reinstalling"_s) && !err.contains(u"qt.qpa"_s), qPrintable(err));
    }
}

void CommandLineTest::namesAMissingPlatformPlugin_data()
{
    QTest::addColumn<QString>("variable"); // the display's variable, set to a display that may well be there
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("kept"); // the only platform plugins left, a file name pattern
    QTest::addColumn<QString>("error");

    QTest::newRow("Wayland, no wayland plugin")
        << u"WAYLAND_DISPLAY"_s << u"wayland-0"_s << u"libqxcb.so"_s
        << u"tolvani: cannot open the Wayland display \"wayland-0\": Qt's platform plugin \"wayland\" is not "
           u"installed.\ntolvani: install the Debian package qt6-wayland\n"_s;
    QTest::newRow("X11, no xcb plugin")
        << u"DISPLAY"_s << u":0"_s << u"libqwayland*.so"_s
        << u"tolvani: cannot open the X display \":0\": Qt's platform plugin \"xcb\" is not installed.\n"
           u"tolvani: install the Debian package qt6-qpa-plugins\n"_s;
}

void CommandLineTest::namesAMissingPlatformPlugin()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, kept);
    QFETCH(QString, error);

    // Qt always looks in its own plugin folder too, so the folder itself is
    // replaced, for the program alone: a folder of its own mounted over it.
    if (QProcess::execute(u"unshare"_s, {u"--mount"_s, u"true"_s}) != 0)
        QSKIP("needs root, to mount a folder over Qt's platform plugins for the program alone");
    const QString platforms = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms"_s;
    QTemporaryDir few;
    QVERIFY(few.isValid());
    const QStringList plugins = QDir(platforms).entryList({kept}, QDir::Files);
    QVERIFY(!plugins.isEmpty());
    for (const QString &plugin : plugins)
        QVERIFY(QFile::copy(platforms + u'/' + plugin, few.filePath(plugin)));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    environment.insert(variable, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(u"unshare"_s,
                  {u"--mount"_s, u"sh"_s, u"-c"_s, u"mount --bind \"$1\" \"$2\" && exec \"$3\""_s, u"sh"_s, few.path(),
                   platforms, qEnvironmentVariable("TOLVANI_PROGRAM")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
