// The watch for a hanging teardown ends the process with the status it was
// given, in a child process whose teardown never ends.
#include "TeardownWatch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <string_view>
#include <thread>

class TeardownWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void endsAHangingProcessWithItsStatus();
};

void TeardownWatchTest::endsAHangingProcessWithItsStatus()
{
    QProcess hanging;
    hanging.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hang")});
    QVERIFY(hanging.waitForFinished(30000));
    QCOMPARE(hanging.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hanging.exitCode(), 7);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && argv[1] == std::string_view("--hang")) {
        runtime::endIfTeardownHangs(7, std::chrono::milliseconds(200));
        std::this_thread::sleep_for(std::chrono::hours(1)); // a teardown that never ends
        return 0;
    }
    QCoreApplication app(argc, argv);
    TeardownWatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_teardown_watch.moc"
