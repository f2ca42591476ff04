#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
    bool sent = true;
    std::size_t offset = 0;
    while (offset < job.size()) {
        const ssize_t n = write(pipe_fds[1], job.data() + offset, job.size() - offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            sent = false;
            break;
        }
        offset += static_cast<std::size_t>(n);
    }
    close(pipe_fds[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp reports a missing program through the child's exit status 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        throw RunTimeError("Device unavailable");
    }
    if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw RunTimeError("Device fault");
    }
}

}  // namespace kq
