#include "report/import_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/memory_file_system.h"
#include "report/aavso_test_files.h"
#include "report/import_mapping.h"
#include "report/report_test_files.h"
#include "starfile/observation_change.h"
#include "starfile/star_file.h"
#include "support/failing_operations.h"
#include "support/screen_test.h"
#include "text/number_format.h"

namespace kq {
namespace {

using test::DownloadLine;

const std::string R_LEO = test::variable_line("0940+11", "R Leo", "R LEO");
const ImportFiles NAMES{"aavsodata.txt", "rleo.var"};

DownloadLine estimate(std::string jd, std::string observer = "XYZ") {
    DownloadLine line;
    line.jd = std::move(jd);
    line.magnitude = "9.9";
    line.observer = std::move(observer);
    return line;
}

// The line an estimate of 9.9 at 4:20 U.T. on a day of October 2023 is written as (the
// download's comparison stars 96 and 101).
std::string october_line(int day) {
    const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/10/2023";
    return test::observation(date, " 4:20", std::to_string(2460217 + day) + ".6806", " 9.6", "10.1",
                             " ", " 9.9");
}
DownloadLine october_estimate(int day, std::string observer = "XYZ") {
    return estimate(std::to_string(2460217 + day) + ".6806", std::move(observer));
}

std::string download(const std::vector<DownloadLine>& lines) {
    std::vector<std::string> data = {test::DOWNLOAD_HEADER};
    for (const auto& line : lines) {
        data.push_back(test::download_line(line));
    }
    return test::joined(data, "\n");
}

std::string header_text(const std::string& line_end) {
    return test::joined(test::star_header(R_LEO, "AAVSO b"), line_end);
}

ImportWritten import_into(FileSystem& files) {
    ImportSurvey survey = survey_import(files, NAMES.data_file, NAMES.star_file, "xyz");
    return write_import(files, NAMES, survey);
}

TEST(WriteImport, PlacesEachNewLineBeforeTheFirstLaterLineAndKeepsEveryOtherByte) {
    // The existing lines are out of order (day 25 before day 12); a new line goes before
    // the first existing line with a later date, so day 14 comes before day 25.
    const struct {
        const char* what;
        std::string line_end;
        std::string tail;  // after the last line
    } cases[] = {
        {"CR LF", "\r\n", ""},
        {"LF", "\n", ""},
        {"CR LF and a Ctrl-Z tail", "\r\n", "\x1a\x1a junk\r\n"},
        {"LF and a Ctrl-Z tail", "\n", "\x1a"},
    };
    for (const auto& c : cases) {
        const std::string& e = c.line_end;
        MemoryFileSystem files;
        const std::string before = header_text(e) + october_line(10) + e + october_line(25) + e +
                                   "   " + e + october_line(12) + e + c.tail;
        files.put("rleo.var", before);
        files.put("aavsodata.txt",
                  download({october_estimate(5), october_estimate(11), october_estimate(14),
                            october_estimate(30), october_estimate(12, "BXM")}));
        const ImportWritten written = import_into(files);
        EXPECT_EQ(*files.find("rleo.var"), header_text(e) + october_line(5) + e + october_line(10) +
                                               e + october_line(11) + e + october_line(14) + e +
                                               october_line(25) + e + "   " + e + october_line(12) +
                                               e + october_line(30) + e + c.tail)
            << c.what;
        EXPECT_EQ(*files.find("rleo.bak"), before) << c.what;
        EXPECT_EQ(*files.find("rleo.aav"), header_text(e) + october_line(12) + e) << c.what;
        EXPECT_TRUE(written.star_file_rewritten);
        EXPECT_EQ(written.added, 4u) << c.what;
        EXPECT_EQ(written.star_file_estimates, 7u) << c.what;
        EXPECT_EQ(written.others, 1u) << c.what;
    }
}

TEST(WriteImport, EndsALastLineWithoutItsLineEndBeforeTheNewLines) {
    MemoryFileSystem files;
    files.put("rleo.var", header_text("\r\n") + october_line(10));
    files.put("aavsodata.txt", download({october_estimate(11)}));
    import_into(files);
    EXPECT_EQ(*files.find("rleo.var"),
              header_text("\r\n") + october_line(10) + "\r\n" + october_line(11) + "\r\n");
}

TEST(WriteImport, AddsNoEstimateTheStarFileHoldsAndLeavesAFileWithNothingNewAlone) {
    MemoryFileSystem files;
    const std::string star = header_text("\r\n") + october_line(10) + "\r\n";
    files.put("rleo.var", star);
    files.put("aavsodata.txt", download({october_estimate(10), october_estimate(10)}));
    const ImportWritten written = import_into(files);
    EXPECT_FALSE(written.star_file_rewritten);
    EXPECT_FALSE(written.others_written);
    EXPECT_EQ(*files.find("rleo.var"), star);
    EXPECT_EQ(files.find("rleo.bak"), nullptr);
    EXPECT_EQ(files.find("rleo.aav"), nullptr);

    // Others' alone: NAME.aav, the star file untouched and no backup made.
    files.put("aavsodata.txt", download({october_estimate(10), october_estimate(12, "BXM")}));
    const ImportWritten others = import_into(files);
    EXPECT_FALSE(others.star_file_rewritten);
    EXPECT_TRUE(others.others_written);
    EXPECT_EQ(*files.find("rleo.var"), star);
    EXPECT_EQ(files.find("rleo.bak"), nullptr);
    EXPECT_EQ(*files.find("rleo.aav"), header_text("\r\n") + october_line(12) + "\r\n");
}

TEST(WriteImport, SortsADownloadOutOfJulianDateOrderKeepingTheOrderOfEqualDates) {
    MemoryFileSystem files;
    files.put("rleo.var", header_text("\r\n"));
    DownloadLine same_date = october_estimate(12, "DKS");
    same_date.magnitude = "10.1";
    files.put("aavsodata.txt",
              download({october_estimate(20, "BXM"), october_estimate(12, "BXM"), same_date,
                        october_estimate(3), october_estimate(1, "BXM"), october_estimate(2)}));
    ImportSurvey survey = survey_import(files, NAMES.data_file, NAMES.star_file, "xyz");
    EXPECT_FALSE(survey.counts.others_in_jd_order);
    EXPECT_FALSE(survey.counts.yours_in_jd_order);
    write_import(files, NAMES, survey);
    std::string day_12_fainter = october_line(12);
    day_12_fainter.replace(day_12_fainter.find(" 9.9  "), 6, "10.1  ");
    EXPECT_EQ(*files.find("rleo.aav"),
              header_text("\r\n") + test::crlf_lines({october_line(1), october_line(12),
                                                      day_12_fainter, october_line(20)}));
    EXPECT_EQ(*files.find("rleo.var"),
              header_text("\r\n") + test::crlf_lines({october_line(2), october_line(3)}));
}

TEST(WriteImport, WritesEveryLineOfADownloadOfManyBatchesInItsPlace) {
    // Enough estimates for several of the counting pass's batches, each with a note of
    // its own (the texts copied out of the reader), some quoted; others' out of order.
    MemoryFileSystem files;
    files.put("rleo.var", header_text("\r\n"));
    std::vector<DownloadLine> lines;
    std::vector<std::pair<double, std::string>> others;
    std::vector<std::string> yours;
    for (int i = 0; i < 30000; ++i) {
        const bool mine = i % 3 == 0;
        // Others' dates run down in the second half, so that they are sorted.
        const int day_step = !mine && i >= 15000 ? 45000 - i : i;
        const double jd = 2460000.5 + day_step * 0.01 + (mine ? 0 : 0.001);
        DownloadLine line = estimate(format_template("#######.####", {jd}), mine ? "XYZ" : "BXM");
        const std::string note = "note " + std::to_string(i);
        line.comments = i % 7 == 0 ? "\"" + note + ", quoted\"" : note;
        lines.push_back(line);
        TakenEstimate taken;
        taken.jd = jd;
        taken.magnitude = 9.9f;
        taken.first_comparison = "96";
        taken.second_comparison = "101";
        const std::string comments = i % 7 == 0 ? note + ", quoted" : note;
        taken.comments = comments;
        const std::string observation = format_observation_line(observation_of(taken));
        if (mine) {
            yours.push_back(observation);
        } else {
            others.emplace_back(jd, observation);
        }
    }
    files.put("aavsodata.txt", download(lines));
    const ImportWritten written = import_into(files);
    EXPECT_EQ(written.added, yours.size());
    EXPECT_EQ(written.others, others.size());
    EXPECT_EQ(*files.find("rleo.var"), header_text("\r\n") + test::crlf_lines(yours));
    std::ranges::stable_sort(others, {}, &std::pair<double, std::string>::first);
    std::vector<std::string> others_lines;
    for (const auto& other : others) {
        others_lines.push_back(other.second);
    }
    EXPECT_EQ(*files.find("rleo.aav"), header_text("\r\n") + test::crlf_lines(others_lines));
}

TEST(WriteImport, RefusesAStarFileOrADataFileWrittenSinceTheyWereCounted) {
    for (const char* changed : {"rleo.var", "aavsodata.txt"}) {
        MemoryFileSystem files;
        const std::string star = header_text("\r\n");
        files.put("rleo.var", star);
        files.put("aavsodata.txt", download({october_estimate(2), october_estimate(3, "BXM")}));
        ImportSurvey survey = survey_import(files, NAMES.data_file, NAMES.star_file, "xyz");
        files.put(changed, *files.find(changed) + "\r\n");
        try {
            write_import(files, NAMES, survey);
            ADD_FAILURE() << changed << ": no error";
        } catch (const StarFileChanged& error) {
            EXPECT_STREQ(error.what(), IMPORT_FILE_CHANGED) << changed;
        }
        EXPECT_EQ(files.find("rleo.bak"), nullptr) << changed;
        EXPECT_EQ(files.find("rleo.aav"), nullptr) << changed;
    }
}

TEST(WriteImport, EveryFailingFileOperationKeepsTheStarFileAndItsBackupWhole) {
    const std::string star = header_text("\r\n") + october_line(10) + "\r\n";
    const std::string old_backup = "the backup before\r\n";
    const std::string old_others = header_text("\r\n");
    std::optional<test::ScreenTest> t;
    bool failed = false;
    const int operations = test::for_each_failing_operation(
        [&]() -> test::FaultyFileSystem& {
            t.emplace();
            t->folder.write("rleo.var", star);
            t->folder.write("rleo.bak", old_backup);
            t->folder.write("rleo.aav", old_others);
            t->folder.write("aavsodata.txt",
                            download({october_estimate(5), october_estimate(12, "BXM")}));
            return t->files;
        },
        [&](int) {
            failed = false;
            try {
                import_into(t->files);
            } catch (const RunTimeError&) {
                failed = true;
            }
        },
        [&](int failing) {
            const std::string now = t->folder.read("rleo.var");
            const std::string backup = t->folder.read("rleo.bak");
            if (failed) {
                EXPECT_EQ(now, star) << failing;
                EXPECT_TRUE(backup == old_backup || backup == star) << failing;
                const std::string others = t->folder.read("rleo.aav");
                EXPECT_TRUE(others == old_others ||
                            others == header_text("\r\n") + october_line(12) + "\r\n")
                    << failing;
            } else {
                EXPECT_EQ(
                    now, header_text("\r\n") + october_line(5) + "\r\n" + october_line(10) + "\r\n")
                    << failing;
                EXPECT_EQ(backup, star) << failing;
            }
        });
    EXPECT_GT(operations, 8);
}

}  // namespace
}  // namespace kq
