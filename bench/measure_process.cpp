// Runs one command and reports its wall time and its peak resident memory, for the
// whole-program benchmarks. A small launcher of its own: a child's peak memory counts
// the memory of the process it was started from, so the harness (an interpreter) cannot
// start the measured program itself.
//
//   kq_bench_measure [--stdout FILE] COMMAND ARGS...
//
// Prints "SECONDS PEAK_RSS_KIB EXIT_STATUS" on its standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
    int first = 1;
    const char* output = "/dev/null";
    if (argc > 2 && std::strcmp(argv[1], "--stdout") == 0) {
        output = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: kq_bench_measure [--stdout FILE] COMMAND ARGS...\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[first], &actions, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[first]);
        return 2;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::fprintf(stderr, "%.6f %ld %d\n", seconds.count(), usage.ru_maxrss, exit_status);
    return 0;
}
