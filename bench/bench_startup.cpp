// Times the program's start-up probe side by side with two floors: a bare Qt
// window, and a bare window that loads the program's two faces and draws a
// label in each. Each run starts a probe; times are from just before the
// process is spawned to the moment the probe reports (its window mapped, its
// first painted frame), and the CPU time is the probe's own up to that
// frame. Runs rotate through the probes (and which goes first) so that
// whatever else the machine does weighs on all alike.
//
//   bench_startup RUNS PROGRAM_PROBE BARE_PROBE FACES_PROBE

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Sample
{
    double frameMs;
    double mappedMs;
    double cpuMs;
    double peakMiB;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

Sample runOnce(const char *probe)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char *argv[] = {const_cast<char *>(probe), nullptr};

    pid_t pid;
    const long long start = monotonicNs();
    if (posix_spawn(&pid, probe, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s\n", probe);
        std::exit(1);
    }
    close(pipeFds[1]);
    posix_spawn_file_actions_destroy(&actions);

    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long frame = 0, cpuUs = 0, mapped = 0;
    long peakKiB = 0;
    if (std::sscanf(output.c_str(), "frame %lld %ld %lld %lld", &frame, &peakKiB, &cpuUs, &mapped) != 4
        || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s reported no frame\n", probe);
        std::exit(1);
    }
    return {double(frame - start) / 1e6, double(mapped - start) / 1e6, double(cpuUs) / 1e3, double(peakKiB) / 1024};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_startup RUNS PROGRAM_PROBE BARE_PROBE FACES_PROBE\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    constexpr int Probes = 3;
    const char *probes[Probes] = {argv[2], argv[3], argv[4]};

    for (int warmUp = 0; warmUp < 3; ++warmUp)
        for (const char *probe : probes)
            runOnce(probe);

    std::vector<Sample> samples[Probes];
    for (int run = 0; run < runs; ++run)
        for (int k = 0; k < Probes; ++k) {
            const int which = (run + k) % Probes;
            samples[which].push_back(runOnce(probes[which]));
        }

    const auto medianOf = [&](int probe, double Sample::*field) {
        std::vector<double> values;
        for (const Sample &sample : samples[probe])
            values.push_back(sample.*field);
        return median(values);
    };
    // Times as ratios to each floor; memory as the difference.
    const auto line = [&](const char *what, double Sample::*field, bool ratio) {
        const double program = medianOf(0, field), bare = medianOf(1, field), faces = medianOf(2, field);
        if (ratio)
            std::printf("  %-22s program %5.1f ms, bare Qt %5.1f ms (%.2f), same faces %5.1f ms (%.2f)\n", what,
                        program, bare, program / bare, faces, program / faces);
        else
            std::printf("  %-22s program %5.1f MiB, bare Qt %5.1f MiB (%+.1f), same faces %5.1f MiB (%+.1f)\n", what,
                        program, bare, program - bare, faces, program - faces);
    };
    line("window mapped:", &Sample::mappedMs, true);
    line("first frame:", &Sample::frameMs, true);
    line("CPU to first frame:", &Sample::cpuMs, true);
    line("peak resident memory:", &Sample::peakMiB, false);
    return 0;
}
