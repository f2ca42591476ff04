// Prints through the system print queue for real: `lp` hands the job to the CUPS queue
// "kq-test", which script/start-test-printer sets up with a file: device; LPDEST sends
// the jobs there without touching the machine's default printer. script/test exports
// the device's file as KQ_TEST_PRINTER_OUTPUT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "support/screen_test.h"
#include "tools/print_file.h"
#include "tools/star_file_samples.h"

namespace kq {
namespace {

using test::run_until_keys_end;
using test::ScreenTest;

constexpr const char* TEST_QUEUE = "kq-test";

std::string command_output(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return output;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits, for a minute at most, until no job is left in the test queue; false when one is.
bool wait_until_queue_empty() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < give_up) {
        if (command_output(std::string("LC_ALL=C lpstat -o ") + TEST_QUEUE + " 2>&1").empty()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class PrintThroughLp : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* output = std::getenv("KQ_TEST_PRINTER_OUTPUT");
        if (output == nullptr) {
            GTEST_SKIP() << "KQ_TEST_PRINTER_OUTPUT is not set: run script/start-test-printer "
                            "and export its output (script/test does both) to print through lp";
        }
        output_path_ = output;
        // The queue writes every job over the same file, and the test runner runs tests
        // side by side: one printing test at a time holds the queue.
        const std::string lock_path = output_path_ + ".lock";
        lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(lock_fd_, 0) << "cannot open " << lock_path;
        ASSERT_EQ(::flock(lock_fd_, LOCK_EX), 0);
        // The jobs go to the test queue, never to a real printer.
        ASSERT_EQ(::setenv("LPDEST", TEST_QUEUE, 1), 0);
        const std::string queue =
            command_output(std::string("LC_ALL=C lpstat -p ") + TEST_QUEUE + " 2>&1");
        ASSERT_NE(queue.find("enabled"), std::string::npos) << "no test queue: " << queue;
        ASSERT_TRUE(wait_until_queue_empty()) << command_output("lpstat -o 2>&1");
    }

    void TearDown() override {
        if (lock_fd_ >= 0) {
            ::close(lock_fd_);
        }
    }

    // What the queue wrote for the job that has just been sent.
    std::string printed() {
        EXPECT_TRUE(wait_until_queue_empty()) << command_output("lpstat -o 2>&1");
        return file_text(output_path_);
    }

    std::string output_path_;
    int lock_fd_ = -1;
};

// A line no earlier run can have left in the queue's file.
std::string unique_line() {
    std::random_device random;
    return "job " + std::to_string(random()) + "-" + std::to_string(random());
}

std::string lf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST_F(PrintThroughLp, PrintFileSendsTheStarFileAsOneJob) {
    ScreenTest t("star\rP");
    LpPrinter printer;  // "lp" on PATH, to the destination in LPDEST
    Session session(t.console, printer, t.files);
    std::vector<std::string> file = test::sample_header();
    file.push_back(test::november_observation(' ', "remarks fill twenty!"));
    file.push_back(unique_line());
    t.folder.write("star.var", test::crlf_lines(file));

    EXPECT_TRUE(run_until_keys_end([&] { print_file(session); }));
    EXPECT_EQ(t.row(14), "    [C] to print other file,") << t.screen();

    std::vector<std::string> expected;
    for (const auto& line : file) {
        expected.push_back(test::trimmed(line));
    }
    const std::string long_line = expected[15];
    expected[15] = long_line.substr(0, 80);
    expected.insert(expected.begin() + 16, long_line.substr(80));
    EXPECT_EQ(printed(), lf_lines(expected));
}

TEST_F(PrintThroughLp, ReportModeSendsTheLinesAsTheyStand) {
    ScreenTest t;
    LpPrinter printer;
    Session session(t.console, printer, t.files);
    const std::vector<std::string> report = {"#TYPE=Visual", "  1 RLEO  2460311.4,5  9.8",
                                             unique_line()};
    t.folder.write("XYZJAN24.SUM", test::crlf_lines(report));
    print_report_file(session, "XYZJAN24.SUM");
    EXPECT_EQ(printed(), lf_lines(report));
}

}  // namespace
}  // namespace kq
