#include "tools/show_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame.h"
#include "platform/run_time_error.h"
#include "support/screen_test.h"
#include "tools/star_file_samples.h"

namespace kq {
namespace {

using test::crlf_lines;
using test::run_until_keys_end;
using test::ScreenTest;

const std::string PAGE_BREAK_PROMPT = "    [C] to continue, [M] to return to menu";
const std::string END_PROMPT = "    [M] to return to menu";

TEST(ShowHelp, AFileWithoutPageBreaksIsOnePageEndingWithTheMenuPrompt) {
    // "C" at the end does nothing.
    ScreenTest t("C");
    t.folder.write("Help.txt", crlf_lines({"First line", "Second line"}));
    EXPECT_TRUE(run_until_keys_end([&] { show_help(t.session); }));
    EXPECT_EQ(t.row(6), "    First line") << t.screen();
    EXPECT_EQ(t.row(7), "    Second line");
    EXPECT_EQ(t.console.cell(6, 5).colour, COLOUR_CYAN);
    EXPECT_EQ(t.row(21), END_PROMPT);
    EXPECT_EQ(t.console.cell(21, 5).colour, COLOUR_RED);
    EXPECT_EQ(t.pixel(0, 0), COLOUR_GREEN);  // under the frame
}

TEST(ShowHelp, LinesEndedByALoneLineFeedArePagedAsLines) {
    ScreenTest t("C");
    t.folder.write("Help.txt", "First line\nSecond line\n****\nNext page\n");
    EXPECT_TRUE(run_until_keys_end([&] { show_help(t.session); }));
    EXPECT_EQ(t.row(6), "    Next page") << t.screen();
    EXPECT_EQ(t.row(21), END_PROMPT);
}

TEST(ShowHelp, MAtTheEndReturns) {
    ScreenTest t("Cm");
    t.folder.write("Help.txt", crlf_lines({"Only line"}));
    EXPECT_FALSE(run_until_keys_end([&] { show_help(t.session); }));
}

TEST(ShowHelp, APageBreakWaitsAndCShowsTheNextPageFromTheTop) {
    ScreenTest first("");
    const std::string help = crlf_lines({"one", "two", "****", "three"});
    first.folder.write("Help.txt", help);
    EXPECT_TRUE(run_until_keys_end([&] { show_help(first.session); }));
    EXPECT_EQ(first.row(6), "    one");
    EXPECT_EQ(first.row(7), "    two");
    EXPECT_EQ(first.row(21), PAGE_BREAK_PROMPT);

    ScreenTest second("xc");
    second.folder.write("Help.txt", help);
    EXPECT_TRUE(run_until_keys_end([&] { show_help(second.session); }));
    EXPECT_EQ(second.row(6), "    three") << second.screen();
    EXPECT_EQ(second.row(7), "");
    // The end prompt's blanks cover the rest of the page-break prompt.
    EXPECT_EQ(second.row(21), END_PROMPT);
}

TEST(ShowHelp, MAtAPageBreakReturns) {
    ScreenTest t("M");
    t.folder.write("Help.txt", crlf_lines({"one", "****", "two"}));
    EXPECT_FALSE(run_until_keys_end([&] { show_help(t.session); }));
}

TEST(ShowHelp, ConsecutivePageBreaksGiveAnEmptyPage) {
    const std::string help = crlf_lines({"one", "****", "****", "two"});
    ScreenTest empty_page("C");
    empty_page.folder.write("Help.txt", help);
    EXPECT_TRUE(run_until_keys_end([&] { show_help(empty_page.session); }));
    for (int row = 5; row <= 20; ++row) {
        EXPECT_EQ(empty_page.row(row), "") << empty_page.screen();
    }
    EXPECT_EQ(empty_page.row(21), PAGE_BREAK_PROMPT);

    ScreenTest last_page("CC");
    last_page.folder.write("Help.txt", help);
    EXPECT_TRUE(run_until_keys_end([&] { show_help(last_page.session); }));
    EXPECT_EQ(last_page.row(6), "    two");
    EXPECT_EQ(last_page.row(21), END_PROMPT);
}

TEST(ShowHelp, APageBreakAsTheLastLineGivesAnEmptyPageBeforeTheEnd) {
    ScreenTest t("C");
    t.folder.write("Help.txt", crlf_lines({"one", "****"}));
    EXPECT_TRUE(run_until_keys_end([&] { show_help(t.session); }));
    EXPECT_EQ(t.row(6), "");
    EXPECT_EQ(t.row(21), END_PROMPT);
}

TEST(ShowHelp, ItemsFollowTheFieldRule) {
    ScreenTest t;
    t.folder.write("Help.txt", crlf_lines({"   indented", "a, b", "\"quoted, kept\"", "*****",
                                           std::string(76, 'x') + "yz"}));
    EXPECT_TRUE(run_until_keys_end([&] { show_help(t.session); }));
    EXPECT_EQ(t.row(6), "    indented") << t.screen();
    EXPECT_EQ(t.row(7), "    a");
    EXPECT_EQ(t.row(8), "    b");
    EXPECT_EQ(t.row(9), "    quoted, kept");
    EXPECT_EQ(t.row(10), "    *****");  // only exactly four asterisks break a page
    // An item longer than the 76 columns left of its row does not fit there: by the
    // screen's line rule it stands from column 1 of the next row.
    EXPECT_EQ(t.row(11), "");
    EXPECT_EQ(t.row(12), std::string(76, 'x') + "yz");
}

TEST(ShowHelp, ALongPageShowsWhatFitsAndRaisesNoError) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) {
        lines.push_back("item " + std::to_string(i));
    }
    lines.push_back("****");
    lines.push_back("next");
    ScreenTest at_break;
    at_break.folder.write("Help.txt", crlf_lines(lines));
    EXPECT_TRUE(run_until_keys_end([&] { show_help(at_break.session); }));
    EXPECT_EQ(at_break.row(20), "    item 15");
    EXPECT_EQ(at_break.row(21), PAGE_BREAK_PROMPT);  // over the 16th item
    EXPECT_EQ(at_break.row(22), "    item 17");
    EXPECT_EQ(at_break.row(30), "    item 25");

    ScreenTest next_page("C");
    next_page.folder.write("Help.txt", crlf_lines(lines));
    EXPECT_TRUE(run_until_keys_end([&] { show_help(next_page.session); }));
    EXPECT_EQ(next_page.row(6), "    next");
    // The page break clears rows 5 to 21 only.
    EXPECT_EQ(next_page.row(22), "    item 17");
}

TEST(ShowHelp, AMissingHelpFileRaisesFileNotFoundUnderTheFrame) {
    ScreenTest t("M");
    try {
        show_help(t.session);
        FAIL() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(t.pixel(0, 0), COLOUR_GREEN);
}

}  // namespace
}  // namespace kq
