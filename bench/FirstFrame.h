#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

// Ends a start-up probe once its window has painted its first frame: on the
// window's first paint event it queues the report, which therefore runs after
// the whole frame (children included) is painted and flushed. The report is
// one line: "frame <CLOCK_MONOTONIC ns> <peak resident KiB> <CPU µs> <mapped
// CLOCK_MONOTONIC ns>", where mapped is when the window system first showed
// the window (its first expose), and the CPU time is the process's, user and
// system, up to the frame.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window) : m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The top-level window's: the probe may watch a window's client area.
        if (object == m_window && event->type() == QEvent::Show && m_window->window()->windowHandle())
            m_window->window()->windowHandle()->installEventFilter(this);
        if (event->type() == QEvent::Expose && !m_mappedNs)
            m_mappedNs = nowNs();
        if (event->type() == QEvent::Paint && object == m_window && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(object, event);
    }

private:
    static long long nowNs()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    }

    void report()
    {
        const long long frame = nowNs();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpuUs = (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL
            + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        std::printf("frame %lld %ld %lld %lld\n", frame, peakResidentKiB(), cpuUs, m_mappedNs ? m_mappedNs : frame);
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

    QWidget *m_window;
    long long m_mappedNs = 0;
    bool m_seen = false;
};
