#include <gtest/gtest.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <sstream>
#include <vector>

#include "support/run_kq.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::run_kq;
using test::TempFolder;

TEST(Kq, ShowsTheMenuAsksToExitAndEndsWithStatusZero) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    // A key outside the table, then "X", "N" (the menu is drawn again), "X", "Y".
    const auto run = run_kq("9XNxY", "menu.png");
    EXPECT_EQ(run.exit_status, 0);
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u) << run.text_dump;
    const std::string indent(24, ' ');
    EXPECT_EQ(rows[1], std::string(34, ' ') + "* KQ v.1.1 *");
    EXPECT_EQ(rows[2], std::string(21, ' ') + "Visual Observations of Variable Stars");
    const char* const captions[] = {"Help                        Correct Observations",
                                    "Make New File               Times of Minima",
                                    "Update File                 Import AAVSO Data",
                                    "List Files",
                                    "Show Observations",
                                    "Graphic J.D./Mag",
                                    "Phase Graphic",
                                    "Variable EA (minimum)",
                                    "Print File",
                                    "AAVSO monthly report",
                                    "Output Data Analisys",
                                    "Reorder File",
                                    "Rewrite Observer.dat File",
                                    "Exit"};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(6 + i)], indent + captions[i]) << "row " << 7 + i;
    }
    EXPECT_EQ(rows[21], std::string(15, ' ') + "Do you really want to exit from KQ ? [Y/N]");
    EXPECT_TRUE(folder.exists("menu.png"));
}

TEST(Kq, AFirstRunAsksTheProfileAndNewStarFilesCarryIt) {
    TempFolder folder;
    const std::string keys =
        // The nine fields of the first run, then "Y".
        "Night Owls\rBea Watcher\r2 Hill Rd\rTown\rST\rLand\r12345\rBWA\r8x40\r"
        "Y"
        // Make New File with only a name and a designation.
        "M"
        "ucep\r\r\r2205+61\r\r\r\r\r\r\r"
        "Y"
        "XY";
    const auto run = run_kq(keys);
    EXPECT_EQ(run.exit_status, 0) << run.text_dump;
    EXPECT_EQ(folder.read("Observer.dat"),
              "Night Owls\r\nBea Watcher\r\n2 Hill Rd\r\nTown\r\nST\r\nLand\r\n12345\r\nBWA\r\n"
              "8x40\r\n");
    const std::string header = folder.read("ucep.var");
    EXPECT_EQ(header.substr(0, header.find("\r\n")), "    Night Owls");
    EXPECT_NE(header.find("\r\nObserver: Bea Watcher\r\n"), std::string::npos) << header;
}

TEST(Kq, AProfileTooShortStopsWithStatusOne) {
    TempFolder folder;
    folder.write("Observer.dat", "only\r\nthree\r\nlines\r\n");
    const auto run = run_kq("k");
    EXPECT_EQ(run.exit_status, 1);
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], "Input past end of file");
    EXPECT_EQ(rows[1], "Hit any key to return to system");
}

TEST(Kq, DirStartsInThatFolderAndKeepsTheCommandLineFilesWhereTheyWere) {
    TempFolder folder;
    std::filesystem::create_directory("night");
    folder.write("night/Observer.dat", test::SAMPLE_PROFILE_FILE);
    folder.write("night/tonight.var", "");
    // The key script, the dump and the screenshot are named from the starting folder;
    // List Files shows the folder's star files.
    const auto run = run_kq("L", "shot.png", {"--dir", "night"});
    EXPECT_EQ(run.exit_status, 3) << run.text_dump;
    EXPECT_TRUE(folder.exists("shot.png"));
    EXPECT_FALSE(folder.exists("night/shot.png"));
    EXPECT_NE(run.text_dump.find("tonight.var"), std::string::npos) << run.text_dump;
}

TEST(Kq, ARunOutKeyScriptEndsWithStatusThree) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    EXPECT_EQ(run_kq("q").exit_status, 3);
}

TEST(Kq, ABadCommandLineEndsWithStatusTwo) {
    TempFolder folder;
    const std::vector<std::string> bad_lines[] = {{"--unknown"},
                                                  {"--keys"},
                                                  {"--keys", "missing.keys"},
                                                  {"--keys", "."},
                                                  {"--dir", "missing-folder"},
                                                  {"--dir", ".test-not-a-folder"},
                                                  {"--dir"}};
    folder.write(".test-not-a-folder", "");
    for (const auto& arguments : bad_lines) {
        EXPECT_EQ(test::run_kq_with_arguments(arguments), 2) << arguments.back();
    }
}

TEST(Kq, WithoutADisplayOrKeysEndsAtOnceWithStatusOneAndSaysWhy) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    const std::string command = std::string("timeout 5 env -u DISPLAY -u WAYLAND_DISPLAY -u ") +
                                "SDL_VIDEODRIVER '" + std::getenv("KQ_BINARY") +
                                "' 2>.test-stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = folder.read(".test-stderr.txt");
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--keys"), std::string::npos) << said;
}

// A display named but not there (a stale DISPLAY of a closed session): SDL would fall
// back to its invisible offscreen driver, and the window would wait for keys forever.
TEST(Kq, WithADisplayThatIsNotThereEndsWithStatusOne) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    const std::string command =
        std::string("timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR ") +
        "DISPLAY=:4242 '" + std::getenv("KQ_BINARY") + "' 2>.test-stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << folder.read(".test-stderr.txt");
    const std::string said = folder.read(".test-stderr.txt");
    EXPECT_NE(said.find("cannot open the window"), std::string::npos) << said;
}

}  // namespace
}  // namespace kq
