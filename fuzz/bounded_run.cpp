#include "bounded_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace kq::fuzz {

pid_t start_kq(const KqLaunch& launch) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    // The child: its own process group (a timeout ends all of it), the folder as
    // current folder, no terminal input, stderr kept for the report.
    ::setpgid(0, 0);
    if (::chdir(launch.folder.c_str()) != 0) {
        ::_exit(127);
    }
    const int null_in = ::open("/dev/null", O_RDONLY);
    const int err =
        ::open((launch.files / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(null_in, 0);
    ::dup2(err, 1);
    ::dup2(err, 2);
    if (launch.file_size_limit > 0) {
        const rlimit limit{static_cast<rlim_t>(launch.file_size_limit),
                           static_cast<rlim_t>(launch.file_size_limit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string status = std::to_string(SANITIZER_EXIT_STATUS);
    ::setenv("ASAN_OPTIONS", ("detect_leaks=1:exitcode=" + status).c_str(), 1);
    ::setenv("UBSAN_OPTIONS", ("print_stacktrace=1:exitcode=" + status).c_str(), 1);
    std::vector<std::string> args;
    if (launch.as_other_user) {
        args = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    const std::vector<std::string> kq_args = {launch.kq,
                                              "--keys",
                                              (launch.files / "keys").string(),
                                              "--text-dump",
                                              (launch.files / "dump.txt").string(),
                                              "--printer",
                                              (launch.files / "printed.txt").string()};
    args.insert(args.end(), kq_args.begin(), kq_args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

std::string KqEnd::problem() const {
    if (timed_out) {
        return "did not end within the time limit (hang or busy loop)";
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    const int exit_status = WEXITSTATUS(status);
    if (exit_status == SANITIZER_EXIT_STATUS) {
        return "sanitizer report";
    }
    if (exit_status != 0 && exit_status != 1 && exit_status != 3) {
        return "exit status " + std::to_string(exit_status);
    }
    return "";
}

bool kq_ended(pid_t pid, std::chrono::steady_clock::time_point start, std::chrono::seconds limit,
              KqEnd& end) {
    const bool past_limit = std::chrono::steady_clock::now() - start > limit;
    const pid_t done = ::waitpid(pid, &end.status, WNOHANG);
    if (done == pid) {
        return true;
    }
    if (!past_limit) {
        return false;
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &end.status, 0);
    end.timed_out = true;
    return true;
}

KqEnd wait_for_kq(pid_t pid, std::chrono::steady_clock::time_point start,
                  std::chrono::seconds limit) {
    KqEnd end;
    while (!kq_ended(pid, start, limit, end)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return end;
}

}  // namespace kq::fuzz
