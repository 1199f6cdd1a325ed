// Times two start-up probes side by side: each run starts the probe, and the
// time is from just before the process is spawned to the first painted frame
// it reports. Runs alternate between the probes (and which goes first) so
// that whatever else the machine does weighs on both alike.
//
//   bench_startup RUNS PROGRAM_PROBE BARE_PROBE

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
    double milliseconds;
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

    long long frame = 0;
    long peakKiB = 0;
    if (std::sscanf(output.c_str(), "frame %lld %ld", &frame, &peakKiB) != 2 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s reported no frame\n", probe);
        std::exit(1);
    }
    return {double(frame - start) / 1e6, double(peakKiB) / 1024};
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_startup RUNS PROGRAM_PROBE BARE_PROBE\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char *probes[2] = {argv[2], argv[3]};

    for (int warmUp = 0; warmUp < 3; ++warmUp)
        for (const char *probe : probes)
            runOnce(probe);

    std::vector<double> time[2], memory[2];
    for (int run = 0; run < runs; ++run)
        for (int k = 0; k < 2; ++k) {
            const int which = (run + k) % 2;
            const Sample sample = runOnce(probes[which]);
            time[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.peakMiB);
        }

    const double programTime = median(time[0]), bareTime = median(time[1]);
    const double programMemory = median(memory[0]), bareMemory = median(memory[1]);
    std::printf("  start to first frame: program %.1f ms, bare Qt %.1f ms, ratio %.2f\n", programTime, bareTime,
                programTime / bareTime);
    std::printf("  peak resident memory: program %.1f MiB, bare Qt %.1f MiB, difference %+.1f MiB\n", programMemory,
                bareMemory, programMemory - bareMemory);
    return 0;
}
