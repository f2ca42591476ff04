#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/run_time_error.h"

extern char** environ;

namespace kq {

void Printer::print_line(std::string_view text) {
    // A line longer than the printer continues on the next printed line.
    do {
        emit_line(text.substr(0, PRINTER_COLUMNS));
        text.remove_prefix(std::min<std::size_t>(text.size(), PRINTER_COLUMNS));
    } while (!text.empty());
}

void Printer::Job::commit() {
    std::vector<std::string> lines;
    lines.swap(lines_);
    for (const auto& line : lines) {
        printer_.print_line(line);
    }
    printer_.end_job();
}

void FilePrinter::emit_line(std::string_view line) {
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr) {
        throw RunTimeError(errno == ENOENT ? "Path not found" : errno_message(errno));
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                         std::fputc('\n', file) != EOF;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw RunTimeError("Device fault");
    }
}

void LpPrinter::emit_line(std::string_view line) {
    pending_.append(line);
    pending_.push_back('\n');
}

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Writes the job into lp's standard input without ever blocking past the deadline: an
// lp that stops reading leaves the rest unwritten. False when not all of it went.
bool send_job(int fd, std::string_view job, Clock::time_point deadline) {
    while (!job.empty()) {
        pollfd writable{fd, POLLOUT, 0};
        const int ready = ::poll(&writable, 1, milliseconds_until(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (writable.revents & POLLOUT) == 0) {
            return false;
        }
        const ssize_t n = ::write(fd, job.data(), job.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        job.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Waits for lp to end, up to the deadline; an lp still running then is ended. Gives
// its status, or nothing when it had to be ended.
std::optional<int> wait_for_end(pid_t pid, Clock::time_point deadline) {
    constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return status;
        }
        if (ended < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

}  // namespace

void LpPrinter::end_job() {
    std::string job;
    job.swap(pending_);
    if (job.empty()) {
        return;
    }
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        throw RunTimeError("Device unavailable");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {lp_program_.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, lp_program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[0]);
    if (spawned != 0) {
        close(pipe_fds[1]);
        throw RunTimeError("Device unavailable");
    }
    const Clock::time_point deadline = Clock::now() + timeout_;
    ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
    const bool sent = send_job(pipe_fds[1], job, deadline);
    close(pipe_fds[1]);
    const std::optional<int> status = wait_for_end(pid, deadline);
    if (!status) {
        throw RunTimeError("Device timeout");
    }
    // posix_spawnp reports a missing program through the child's exit status 127.
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == 127) {
        throw RunTimeError("Device unavailable");
    }
    if (!sent || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        throw RunTimeError("Device fault");
    }
}

}  // namespace kq
