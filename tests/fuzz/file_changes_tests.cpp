#include "file_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq::fuzz {
namespace {

std::string star(const std::string& period_line, const std::string& end = "\r\n",
                 const std::string& epoch = "Epoch   : 2450000.0") {
    return "  Friends" + end + " " + end + "Variable: x" + end + "Type    : EA" + end + epoch +
           end + period_line + end + "Mag.Max.: 10.2" + end + "obs" + end;
}

TEST(StarFileChanges, AllowFindPeriodsLineSixAndTimesOfMinimasLinesFiveAndSix) {
    const std::string before = star("Period  : 3.5");
    const struct {
        const char* name;
        std::string after;
        bool allowed;
    } cases[] = {
        {"period written", star("Period  : 5.36634"), true},
        {"period written, LF ends kept", star("Period  : 0.2", "\n"), false},
        {"not a number", star("Period  : five"), false},
        {"label changed", star("Period: 5.36634"), false},
        {"epoch and period written", star("Period  : 2.8673051", "\r\n", "Epoch   : 2460597.3768"),
         true},
        {"epoch alone written", star("Period  : 3.5", "\r\n", "Epoch   : 2460597.3768"), true},
        {"epoch not a number", star("Period  : 5.36634", "\r\n", "Epoch   : soon"), false},
        {"another line too", star("Period  : 5.36634", "\r\n", "Epoch   : 2450001.0") + "x", false},
        {"first line changed too", star("Period  : 5.36634").erase(0, 2), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!unexpected_star_file_change(before, c.after, true), c.allowed) << c.name;
    }
    const std::string lf = star("Period  : 3.5", "\n");
    EXPECT_FALSE(unexpected_star_file_change(lf, star("Period  : 0.2", "\n"), true));
    // Written in place instead of replaced: KQ never does that.
    EXPECT_TRUE(unexpected_star_file_change(before, star("Period  : 5.36634"), false));
}

// The 15 header lines, then observation lines, each ended by CR LF.
std::string star_file_of(const std::vector<std::string>& observations) {
    std::string text;
    for (int line = 1; line <= 15; ++line) {
        text += "header " + std::to_string(line) + "\r\n";
    }
    for (const std::string& observation : observations) {
        text += observation + "\r\n";
    }
    return text;
}

TEST(StarFileChanges, AllowAMendFromTheBackupAndNothingElse) {
    const std::string backup = star_file_of({"a", "b", "c"});
    const struct {
        const char* name;
        std::string after;
        bool allowed;
    } cases[] = {
        {"one line replaced", star_file_of({"a", "B", "c"}), true},
        {"one line taken out", star_file_of({"a", "c"}), true},
        {"sorted", star_file_of({"c", "a", "b"}), true},
        {"lines put in", star_file_of({"0", "a", "b", "1", "c", "2"}), true},
        {"two lines replaced", star_file_of({"A", "B", "c"}), false},
        {"two lines taken out", star_file_of({"a"}), false},
        {"one taken out, one replaced", star_file_of({"A", "c"}), false},
        {"the header changed", "x" + star_file_of({"a", "b", "c"}), false},
    };
    const std::string before = star_file_of({"z"});
    for (const auto& c : cases) {
        EXPECT_EQ(mended_from_backup(backup, c.after), c.allowed) << c.name;
        // Without a backup nothing of it is allowed.
        EXPECT_TRUE(unexpected_star_file_change(before, c.after, true)) << c.name;
        EXPECT_EQ(!unexpected_star_file_change(before, c.after, true, &backup), c.allowed)
            << c.name;
    }
}

}  // namespace
}  // namespace kq::fuzz
