#include <gtest/gtest.h>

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
    const char* const captions[] = {"Help",
                                    "Make New File",
                                    "Update File",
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

TEST(Kq, WithoutAProfileStopsWithStatusOne) {
    TempFolder folder;
    const auto run = run_kq("k");
    EXPECT_EQ(run.exit_status, 1);
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], "File not found");
    EXPECT_EQ(rows[1], "Hit any key to return to system");
}

TEST(Kq, ARunOutKeyScriptEndsWithStatusThree) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    EXPECT_EQ(run_kq("q").exit_status, 3);
}

TEST(Kq, ABadCommandLineEndsWithStatusTwo) {
    TempFolder folder;
    const std::vector<std::string> bad_lines[] = {
        {"--unknown"}, {"--keys"}, {"--keys", "missing.keys"}, {"--keys", "."}};
    for (const auto& arguments : bad_lines) {
        EXPECT_EQ(test::run_kq_with_arguments(arguments), 2) << arguments.back();
    }
}

}  // namespace
}  // namespace kq
