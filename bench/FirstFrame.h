#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Ends a start-up probe once its window has painted its first frame: on the
// window's first paint event it queues the report, which therefore runs after
// the whole frame (children included) is painted and flushed. The report is
// one line: "frame <CLOCK_MONOTONIC ns> <peak resident KiB>".
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this, [] { report(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(object, event);
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("frame %lld %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, peakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    static long peakResidentKiB()
    {
        long kib = -1;
        if (FILE *status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                    break;
            std::fclose(status);
        }
        return kib;
    }

    bool m_seen = false;
};
