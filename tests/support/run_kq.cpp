#include "support/run_kq.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace kq::test {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* kq_binary() {
    const char* binary = std::getenv("KQ_BINARY");
    if (binary == nullptr) {
        throw std::runtime_error("KQ_BINARY is not set");
    }
    return binary;
}

int run_and_wait(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start kq");
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<std::string> KqRun::rows() const {
    std::vector<std::string> lines;
    std::istringstream in(text_dump);
    for (std::string row; std::getline(in, row);) {
        lines.push_back(row);
    }
    return lines;
}

int run_kq_with_arguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {kq_binary()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return run_and_wait(std::move(args));
}

KqRun run_kq(const std::string& keys, const std::string& screenshot_png,
             const std::vector<std::string>& more_arguments) {
    const char* binary = kq_binary();
    const std::string keys_file = ".test-keys";
    const std::string dump_file = ".test-dump.txt";
    const std::string printer_file = ".test-printed.txt";
    std::ofstream(keys_file, std::ios::binary) << keys;
    std::remove(printer_file.c_str());
    std::vector<std::string> args = {binary,    "--keys",    keys_file,   "--text-dump",
                                     dump_file, "--printer", printer_file};
    if (!screenshot_png.empty()) {
        args.push_back("--screenshot");
        args.push_back(screenshot_png);
    }
    args.insert(args.end(), more_arguments.begin(), more_arguments.end());
    KqRun run;
    run.exit_status = run_and_wait(std::move(args));
    run.text_dump = slurp(dump_file);
    run.printed = slurp(printer_file);
    std::remove(keys_file.c_str());
    std::remove(dump_file.c_str());
    return run;
}

}  // namespace kq::test
