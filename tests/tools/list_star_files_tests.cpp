#include "tools/list_star_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame.h"
#include "platform/run_time_error.h"
#include "support/screen_test.h"

namespace kq {
namespace {

using test::run_until_keys_end;
using test::ScreenTest;

TEST(ListStarFiles, ListsTheStarFilesUnderTheBannerWithoutTheFrame) {
    // Only "M" leaves; "x" and "C" are ignored.
    ScreenTest t("xC");
    t.folder.write("algol.var", "");
    t.folder.write("rleo.var", "");
    t.folder.write("notes.txt", "");
    EXPECT_TRUE(run_until_keys_end([&] { list_star_files(t.session); }));
    EXPECT_EQ(t.row(2), std::string(34, ' ') + "* KQ v.1.1 *");
    EXPECT_EQ(t.row(6), "    LIST FILES:" + std::string(24, ' ') + "[M] to return to menu")
        << t.screen();
    EXPECT_EQ(t.console.cell(6, 5).colour, COLOUR_GREEN);
    EXPECT_EQ(t.console.cell(6, 40).colour, COLOUR_RED);
    EXPECT_EQ(t.row(7), "");
    EXPECT_EQ(t.row(8), std::filesystem::current_path().string());
    EXPECT_EQ(t.console.cell(8, 1).colour, COLOUR_CYAN);
    EXPECT_EQ(t.row(9), "algol.var" + std::string(7, ' ') + "rleo.var");
    EXPECT_NE(t.row(10).find("Bytes free"), std::string::npos);
    EXPECT_EQ(t.pixel(0, 0), COLOUR_BLACK);
}

TEST(ListStarFiles, LongNamesKeepABlankAfterThemAndRowsHoldFiveColumns) {
    ScreenTest t("");
    for (const char* name : {"a.var", "abcdefghijkl.var", "b.var", "c.var", "d.var", "e.var"}) {
        t.folder.write(name, "");
    }
    EXPECT_TRUE(run_until_keys_end([&] { list_star_files(t.session); }));
    const std::string column(16, ' ');
    EXPECT_EQ(t.row(9), "a.var" + column.substr(5) + "abcdefghijkl.var" + column + "b.var" +
                            column.substr(5) + "c.var");
    EXPECT_EQ(t.row(10), "d.var" + column.substr(5) + "e.var");
}

TEST(ListStarFiles, ReturnsAfterM) {
    ScreenTest t("m");
    t.folder.write("algol.var", "");
    EXPECT_FALSE(run_until_keys_end([&] { list_star_files(t.session); }));
}

TEST(ListStarFiles, AFolderWithoutStarFilesRaisesFileNotFound) {
    ScreenTest t("M");
    t.folder.write("notes.txt", "");
    try {
        list_star_files(t.session);
        FAIL() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(t.row(6), "    LIST FILES:");
}

}  // namespace
}  // namespace kq
