#include "entry/correct_observations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "graphs/graph_test_files.h"
#include "starfile/julian_date.h"
#include "starfile/star_file.h"
#include "support/failing_operations.h"
#include "support/screen_test.h"

namespace kq {
namespace {

using test::run_until_keys_end;
using test::ScreenTest;

// An estimate as Update File writes it, its Julian Date from its date and U.T.
Observation estimate(int month, int day, float ut, float magnitude) {
    const UtSplit time = split_ut(ut);
    Observation observation;
    observation.day = static_cast<float>(day);
    observation.month = static_cast<float>(month);
    observation.year = 2024;
    observation.hour = time.hour;
    observation.minute = time.minute;
    observation.jd = observation_jd(2024, static_cast<float>(month), static_cast<float>(day), ut);
    observation.comparison_brighter = 10.5f;
    observation.comparison_fainter = 11.5f;
    observation.magnitude = magnitude;
    observation.remarks_code = fit_text("A", REMARKS_CODE_WIDTH);
    observation.remarks = fit_text("clear", REMARKS_WIDTH);
    return observation;
}

// Twenty nights of October and November 2024, one estimate each.
std::vector<std::string> twenty_lines() {
    std::vector<std::string> lines;
    for (int night = 1; night <= 20; ++night) {
        lines.push_back(format_observation_line(
            estimate(night <= 10 ? 10 : 11, night, 2130, 10.0f + night / 10.0f)));
    }
    return lines;
}

// Line 18 typed under the wrong month (its Julian Date is November's), line 20 saved
// twice.
std::vector<std::string> lines_with_slips() {
    std::vector<std::string> lines = twenty_lines();
    lines[17].replace(3, 2, "12");
    lines[19] = lines[18];
    return lines;
}

std::string file_of(const std::vector<std::string>& lines) {
    return test::star_file({}, lines);
}

struct CorrectionRun {
    ScreenTest t;
    std::string before;

    CorrectionRun(const std::string& content, const std::string& keys) : t(keys) {
        before = content;
        t.folder.write("star.var", content);
    }
    void run() {
        run_until_keys_end([&] { correct_observations(t.session); });
    }
    std::string after() { return t.folder.read("star.var"); }
};

TEST(CorrectObservations, ListsTheLastPageWithTheMarksAndTheirCounts) {
    CorrectionRun c(file_of(lines_with_slips()), "star\r");
    c.run();
    const ScreenTest& t = c.t;
    EXPECT_EQ(t.row(1), "CORRECT OBSERVATIONS: star.var");
    EXPECT_EQ(t.console.cell(1, 1).colour, COLOUR_GREEN);
    // Twenty observations: the last page holds 6 to 20.
    EXPECT_EQ(t.row(3).substr(0, 8), "     6  ");
    const std::string sixth = lines_with_slips()[5].substr(0, 70);
    EXPECT_EQ(t.row(3).substr(8), sixth.substr(0, sixth.find_last_not_of(' ') + 1));
    EXPECT_EQ(t.row(15).substr(0, 8), "    18! ");
    EXPECT_EQ(t.row(17).substr(0, 8), "    20= ");
    // A disagreeing line is red all through; a repeated one only at its mark.
    EXPECT_EQ(t.console.cell(15, 20).colour, COLOUR_RED);
    EXPECT_EQ(t.console.cell(17, 7).colour, COLOUR_RED);
    EXPECT_EQ(t.console.cell(17, 20).colour, COLOUR_CYAN);
    EXPECT_EQ(t.console.cell(16, 7).ch, ' ');
    EXPECT_EQ(t.row(19), "1 line marked ! (date and Julian Date disagree), 1 marked = (repeated)");
    EXPECT_EQ(t.row(25), "Number, [N]ext or [P]revious page, [S]ort, [M]enu?");
}

TEST(CorrectObservations, PagesGoBackToTheFirstAndForwardToTheLast) {
    const struct {
        const char* keys;
        const char* first_row;
        const char* last_row;
    } cases[] = {
        {"star\rp\r", "     1  ", "     5  "},
        {"star\rp\rp\r", "     1  ", "     5  "},
        {"star\rp\rn\r", "     6  ", "    20  "},
        {"star\rn\r", "     6  ", "    20  "},
    };
    for (const auto& k : cases) {
        CorrectionRun c(file_of(twenty_lines()), k.keys);
        c.run();
        EXPECT_EQ(c.t.row(3).substr(0, 8), k.first_row) << k.keys;
        const int last_row = std::string(k.last_row) == "     5  " ? 7 : 17;
        EXPECT_EQ(c.t.row(last_row).substr(0, 8), k.last_row) << k.keys;
        EXPECT_EQ(c.t.row(19), "") << k.keys;  // no marks, no counts
    }
}

TEST(CorrectObservations, TheNightUnderTheWrongMonthGetsItsDateAndANewJulianDate) {
    // Line 18, 18/12 where the night was 18/11: the month typed again, all else kept.
    CorrectionRun c(file_of(lines_with_slips()), "star\r18\re\r11\r\r\r\r\r\r\r\ry");
    c.run();
    std::vector<std::string> lines = lines_with_slips();
    lines[17] = format_observation_line(estimate(11, 18, 2130, 11.8f));
    EXPECT_EQ(c.after(), file_of(lines));
    EXPECT_EQ(c.t.folder.read("star.bak"), c.before);
    EXPECT_EQ(c.t.row(23), "    Done; the file before is star.bak");
    EXPECT_EQ(c.t.row(15).substr(0, 8), "    18  ");  // listed again, unmarked
    EXPECT_EQ(c.t.row(19), "1 line marked = (repeated)");
}

TEST(CorrectObservations, AMagnitudeTypedWithoutItsPointIsMendedAndNothingElseMoves) {
    std::vector<std::string> lines = twenty_lines();
    lines[19] = format_observation_line(estimate(11, 20, 2130, 78.0f));
    test::GraphStarHeader r_leo;
    r_leo.mag_max = "4.4";
    r_leo.mag_min = "11.3";
    // Enter keeps 78.0, which the entry's range refuses; 7.8 is taken.
    CorrectionRun c(test::star_file(r_leo, lines), "star\r20\re\r\r\r\r\r7.8\r\r\r\r\ry");
    c.run();
    const std::string mended = c.after();
    ASSERT_EQ(mended.size(), c.before.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < mended.size(); ++i) {
        if (mended[i] != c.before[i]) {
            differing.push_back(i);
        }
    }
    const std::size_t line_start = c.before.rfind(lines[19]);
    ASSERT_FALSE(differing.empty());
    for (const std::size_t i : differing) {
        // Columns 48 to 51, the magnitude.
        EXPECT_GE(i - line_start, 47u);
        EXPECT_LE(i - line_start, 50u);
    }
    EXPECT_EQ(mended.substr(line_start + 47, 4), " 7.8");
}

TEST(CorrectObservations, DeleteAndSortChangeTheLinesAndKeepTheFileBefore) {
    std::vector<std::string> deleted = lines_with_slips();
    deleted.erase(deleted.begin() + 19);
    std::vector<std::string> sorted = twenty_lines();
    std::rotate(sorted.begin(), sorted.begin() + 15, sorted.end());
    std::vector<std::string> resorted = twenty_lines();
    const struct {
        std::vector<std::string> lines;
        const char* keys;
        std::vector<std::string> expected;
    } cases[] = {
        {lines_with_slips(), "star\r20\rdy", deleted},
        {sorted, "star\rs\ry", resorted},
    };
    for (const auto& k : cases) {
        CorrectionRun c(file_of(k.lines), k.keys);
        c.run();
        EXPECT_EQ(c.after(), file_of(k.expected)) << k.keys;
        EXPECT_EQ(c.t.folder.read("star.bak"), c.before) << k.keys;
        EXPECT_EQ(c.t.row(23), "    Done; the file before is star.bak") << k.keys;
    }
}

TEST(CorrectObservations, NoLeavesTheFileByteForByte) {
    for (const char* keys :
         {"star\r20\rdn", "star\rs\rn", "star\r18\re\r11\r\r\r\r\r\r\r\rn", "star\r18\rm"}) {
        CorrectionRun c(file_of(lines_with_slips()), keys);
        c.run();
        EXPECT_EQ(c.after(), c.before) << keys;
        EXPECT_FALSE(c.t.folder.exists("star.bak")) << keys;
        EXPECT_EQ(c.t.row(1), "CORRECT OBSERVATIONS: star.var") << keys;  // the list again
    }
}

TEST(CorrectObservations, RefusesWhatItCannotDo) {
    const std::string header_only = file_of({});
    const std::string short_line = file_of({twenty_lines()[0], "01/10/2024  21:30"});
    const struct {
        std::string content;
        const char* keys;
        int row;
        const char* shown;
    } cases[] = {
        {header_only, "star\r", 23, "    No observations"},
        {header_only, "star\r", 9, "    File Name?"},
        {file_of(twenty_lines()), "star\r21\r", 23,
         "    Type an observation's number, N, P, S or M"},
        {file_of(twenty_lines()), "star\rx\r", 23,
         "    Type an observation's number, N, P, S or M"},
        {short_line, "star\r2\re", 23, "    Too short to be an estimate: delete it"},
        {file_of(twenty_lines()), "star\r20\re\r\r\r2460\r", 23, "    Time out of range"},
        {file_of(twenty_lines()), "star\r20\re\r\r\r\r\r\r\r\rmoon, haze\r", 23,
         "    No commas or quotes in KQ's files: use ; instead"},
    };
    for (const auto& k : cases) {
        CorrectionRun c(k.content, k.keys);
        c.run();
        EXPECT_EQ(c.t.row(k.row), k.shown) << k.keys << "\n" << c.t.screen();
        EXPECT_EQ(c.after(), k.content) << k.keys;
    }
    // The short line goes as any other.
    CorrectionRun c(short_line, "star\r2\rdy");
    c.run();
    EXPECT_EQ(c.after(), file_of({twenty_lines()[0]}));
}

TEST(CorrectObservations, EscapeLeavesEveryQuestionWithNothingWritten) {
    for (const char* keys : {"\x1b", "star\r\x1b", "star\r18\r\x1b", "star\r18\re\r11\r\x1b",
                             "star\r18\re\r11\r\r\r\r\r\r\r\r\x1b", "star\rs\r\x1b"}) {
        CorrectionRun c(file_of(lines_with_slips()), keys);
        EXPECT_THROW(correct_observations(c.t.session), EscapePressed) << keys;
        EXPECT_EQ(c.after(), c.before) << keys;
        EXPECT_FALSE(c.t.folder.exists("star.bak")) << keys;
    }
}

TEST(CorrectObservations, AFileChangedWhileAnEditWaitedIsListedAgainUnwritten) {
    CorrectionRun c(file_of(lines_with_slips()), "star\r18\re\r11\r\r\r\r\r\r\r\ry");
    // The day's check reads the clock while the edit waits: another KQ appends meanwhile.
    std::vector<std::string> appended = lines_with_slips();
    appended.push_back(twenty_lines()[0]);
    const auto clock = c.t.session.clock;
    c.t.session.clock = [&] {
        c.t.folder.write("star.var", file_of(appended));
        return clock();
    };
    c.run();
    EXPECT_EQ(c.after(), file_of(appended));
    EXPECT_FALSE(c.t.folder.exists("star.bak"));
    EXPECT_EQ(c.t.row(23), "    The file changed: listed again");
    EXPECT_EQ(c.t.row(17).substr(0, 8), "    21  ");
}

// A failure before the new file is in place leaves the star file as it was and says so;
// one after it (the list read again) finds the change made whole, the file before kept.
TEST(CorrectObservations, EveryFailingOperationOfADeleteLeavesOneWholeFile) {
    const std::string content = file_of(lines_with_slips());
    std::vector<std::string> deleted = lines_with_slips();
    deleted.erase(deleted.begin() + 19);
    std::optional<CorrectionRun> c;
    int refused_under_list = 0;
    const int operations = test::for_each_failing_operation(
        [&]() -> test::FaultyFileSystem& {
            c.emplace(content, "star\r20\rdy");
            return c->t.files;
        },
        [&](int) { c->run(); },
        [&](int failing) {
            const std::string after = c->after();
            if (after == content) {
                if (c->t.folder.exists("star.bak")) {
                    EXPECT_EQ(c->t.folder.read("star.bak"), content) << failing;
                }
                if (failing > 0 && c->t.row(1).starts_with("CORRECT OBSERVATIONS:")) {
                    EXPECT_EQ(c->t.row(23), "    Disk full") << failing << "\n" << c->t.screen();
                    ++refused_under_list;
                }
            } else {
                EXPECT_EQ(after, file_of(deleted)) << failing;
                EXPECT_EQ(c->t.folder.read("star.bak"), content) << failing;
            }
        });
    EXPECT_GT(operations, 5);
    EXPECT_GT(refused_under_list, 3);  // the failures of the change itself
}

}  // namespace
}  // namespace kq
