#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace kq::fuzz {

// A sanitizer report ends a bounded run with this status, told apart from KQ's own.
inline constexpr int SANITIZER_EXIT_STATUS = 86;

// How to start the built kq in a folder with a key script: its keys, text dump, printer
// file and stderr go to `files` (outside the folder).
struct KqLaunch {
    std::string kq;
    std::filesystem::path folder;
    std::filesystem::path files;
    bool as_other_user = false;     // through setpriv, as the user nobody
    long long file_size_limit = 0;  // RLIMIT_FSIZE in bytes, 0 for none
};

// Starts kq in its own process group; the keys must already be in files/keys.
pid_t start_kq(const KqLaunch& launch);

// How a bounded run ended.
struct KqEnd {
    bool timed_out = false;
    int status = 0;  // waitpid's status
    // Empty for a normal end (exit status 0, 1 or 3), else what went wrong.
    std::string problem() const;
};

// Waits for the run; past the time limit its whole process group is killed.
KqEnd wait_for_kq(pid_t pid, std::chrono::steady_clock::time_point start,
                  std::chrono::seconds limit);
// Whether it has ended (without waiting), with its end in `end`.
bool kq_ended(pid_t pid, std::chrono::steady_clock::time_point start, std::chrono::seconds limit,
              KqEnd& end);

}  // namespace kq::fuzz
