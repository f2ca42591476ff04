#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "platform/run_time_error.h"
#include "report/report_test_files.h"
#include "support/failing_operations.h"
#include "support/screen_test.h"

namespace kq {
namespace {

MonthlyReportRequest request_for(const std::string& year, int month, float report_number) {
    MonthlyReportRequest request;
    set_report_year(request, year);
    set_report_month(request, *find_report_month(static_cast<float>(month)));
    request.report_number = report_number;
    return request;
}

TEST(ReportHeader, ThirteenLinesFromTheProfileTheMonthAndTheTotals) {
    const auto lines =
        report_header_lines(test::sample_profile(), request_for("1995", 3, 7), ReportTotals{7, 3});
    const std::vector<std::string> expected = {
        "Variable Star Observations for the AAVSO",
        "",
        "Ann Observer",
        "1 Main St",
        "Springfield,62701 USA",
        " ",
        "Report number:   7",
        "Observation for March  1995 ",
        "Equipment:  10x50 binoculars",
        "Total Observations:  7 ",
        "Total Inner Sanctums:  3 ",
        "AAVSO Observer Initials:  XYZ",
        "---------------------------------",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ReportHeader, NumbersAreWrittenByTheTextRules) {
    const struct {
        const char* year;
        float report_number;
        ReportTotals totals;
        const char* number_line;
        const char* month_line;
        const char* observations_line;
    } cases[] = {
        {"95",
         7,
         {0, 0},
         "Report number:   7",
         "Observation for March  95 ",
         "Total Observations:  0 "},
        {"1995",
         7.5f,
         {12, 0},
         "Report number:   8",
         "Observation for March  1995 ",
         "Total Observations:  12 "},
        {"abc",
         1234,
         {1, 1},
         "Report number:1234",
         "Observation for March  0 ",
         "Total Observations:  1 "},
    };
    for (const auto& c : cases) {
        const auto lines = report_header_lines(test::sample_profile(),
                                               request_for(c.year, 3, c.report_number), c.totals);
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[6], c.number_line) << "number " << c.report_number;
        EXPECT_EQ(lines[7], c.month_line) << "year " << c.year;
        EXPECT_EQ(lines[9], c.observations_line) << "total " << c.totals.observations;
    }
}

TEST(ChartCodeLetter, ChosenByTheFirstCharacterInUpperCase) {
    const struct {
        const char* chart;
        const char* letter;
    } cases[] = {
        {"AAVSO b", "A"}, {"Harvard", "J"}, {"H", "J"},  {"T Atlas", "T"}, {"G 12", "K"},
        {"aavso", ""},    {"h", ""},        {"B 3", ""}, {" A", ""},       {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chart_code_letter(c.chart), c.letter) << "chart '" << c.chart << "'";
    }
}

ReportWorkRecord record(std::string designation, std::string star_code, std::string magnitude,
                        std::string first, std::string second, std::string remark_codes,
                        std::string comment, std::string chart, std::string mark = " ") {
    ReportWorkRecord r{std::move(designation),
                       std::move(star_code),
                       "2449782.3958 ",
                       std::move(magnitude),
                       std::move(first),
                       std::move(second),
                       std::move(remark_codes),
                       std::move(comment),
                       std::move(chart),
                       std::move(mark),
                       "",
                       ""};
    r.upload_name = r.star_code;
    r.whole_chart = r.chart;
    return r;
}

TEST(ObservationLine, FieldsStandAtTheirColumns) {
    const std::string continued(18, ' ');
    const struct {
        const char* what;
        ReportWorkRecord record;
        const char* observer_code;
        std::vector<std::string> lines;
    } cases[] = {
        {"first star below 100, second of 100 or more",
         record("1946+32 ", "CH CYG", "10.1", " 95", "112", "B       ", "moon", "AAVSO b"),
         "XYZ",
         {"1946+32 CH CYG    2449782.3958 10.1 AB     95,112     AAVSO b XYZ  moon"}},
        {"first star of 100 or more, second below 100",
         record("1946+32 ", "CH CYG", "14.0", "105", " 98", "", "", "AAVSO b"),
         "XYZ",
         {"1946+32 CH CYG    2449782.3958 14.0 A      105,98     AAVSO b XYZ  "}},
        {"a designation beginning with a blank, the J letter with blank remark codes",
         record("        ", "NOVA TEST", "13.7", "120", "131", "        ", "clouds", "Harvard"),
         "XYZ",
         {"---- -- NOVA TEST 2449782.3958 13.7 J      120,131    Harvard XYZ  clouds"}},
        {"an empty designation, no chart letter",
         record("", "CODE", " 9.5", " 95", " 98", "", "", "B 22"),
         "XYZ",
         {"        CODE      2449782.3958  9.5        95,98      B 22    XYZ  "}},
        {"remark codes keep inner blanks and lose trailing ones",
         record("0214-03 ", "OMI CET", " 3.5", " 32", " 39", "Z Y     ", "", "G 7"),
         "XYZ",
         {"0214-03 OMI CET   2449782.3958  3.5 KZ Y   32,39      G 7     XYZ  "}},
        {"a star code of 11 characters ends the line",
         record("0214-03 ", "OMICRON CET", " 3.5", " 32", " 39", "A", "", "T Atlas"),
         "XYZ",
         {"0214-03 OMICRON CET", continued + "2449782.3958  3.5 TA     32,39      T Atlas XYZ  "}},
        {"a star code of 10 characters still fits, the Julian date right after it",
         record("0214-03 ", "OMICRON CE", " 3.5", " 32", " 39", "A", "", "T Atlas"),
         "XYZ",
         {"0214-03 OMICRON CE2449782.3958  3.5 TA     32,39      T Atlas XYZ  "}},
        {"a code text of 7 characters before a first star below 100",
         record("X", "Y", " 9.5", " 95", "101", "ABCDEF", "", "AAVSO"),
         "XYZ",
         {"X       Y         2449782.3958  9.5 AABCDEF",
          std::string(42, ' ') + " 95,101     AAVSO   XYZ  "}},
        {"a code text of 7 characters before a first star of 100 or more",
         record("X", "Y", " 9.5", "105", "101", "ABCDEF", "", "AAVSO"),
         "XYZ",
         {"X       Y         2449782.3958  9.5 AABCDEF105,101    AAVSO   XYZ  "}},
        {"a fainter-than estimate: the mark in place of the blank after the Julian date",
         record("1946+32 ", "CH CYG", "14.0", "105", " 98", "", "", "AAVSO b", "<"),
         "XYZ",
         {"1946+32 CH CYG    2449782.3958<14.0 A      105,98     AAVSO b XYZ  "}},
        {"a fainter-than estimate after a star code that ends the line",
         record("0214-03 ", "OMICRON CET", " 3.5", " 32", " 39", "A", "", "T Atlas", "<"),
         "XYZ",
         {"0214-03 OMICRON CET", continued + "2449782.3958< 3.5 TA     32,39      T Atlas XYZ  "}},
        {"a chart of 9 characters and an observer code of 6",
         record("X", "Y", " 9.5", "105", "101", "", "late", "AAVSO 123"),
         "ABCDEF",
         {"X       Y         2449782.3958  9.5 A      105,101    AAVSO 123",
          std::string(62, ' ') + "ABCDEF", std::string(67, ' ') + "late"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(observation_lines(c.record, c.observer_code), c.lines) << c.what;
    }
}

std::set<std::string> folder_names(const test::TempFolder& folder) {
    return test::file_names_in(folder.path());
}

const ReportFileNames MARCH_NAMES{"XYZMAR95.SUM", "XYZMAR95.IDX", "XYZMAR95-SUM.txt"};
const std::set<std::string> MARCH_FILES = {"XYZMAR95.IDX", "XYZMAR95.SUM", "XYZMAR95-SUM.txt"};

std::string work_file(const std::vector<ReportWorkRecord>& records) {
    std::string content;
    for (const auto& r : records) {
        content += work_record_line(r) + "\r\n";
    }
    return content;
}

class WriteReportFilesTest : public ::testing::Test {
  protected:
    void write() {
        write_report_files(t.files, t.session.profile, request_for("1995", 3, 7),
                           ReportTotals{2, 1}, MARCH_NAMES);
    }

    // The report files of an earlier run, which a failed run must leave as they are.
    void write_earlier_files() {
        t.folder.write("XYZMAR95.SUM", "old observations\r\n");
        t.folder.write("XYZMAR95.IDX", "old header\r\n");
        t.folder.write("XYZMAR95-SUM.txt", "old upload\r\n");
    }
    void expect_earlier_files(const std::string& what) {
        EXPECT_EQ(t.folder.read("XYZMAR95.SUM"), "old observations\r\n") << what;
        EXPECT_EQ(t.folder.read("XYZMAR95.IDX"), "old header\r\n") << what;
        EXPECT_EQ(t.folder.read("XYZMAR95-SUM.txt"), "old upload\r\n") << what;
        EXPECT_EQ(folder_names(t.folder), MARCH_FILES) << what;
    }

    test::ScreenTest t;
    const std::string work = work_file({
        record("1946+32 ", "CH CYG", "10.1", " 95", "112", "B       ", "moon", "AAVSO b"),
        record("0214-03 ", "OMICRON CET", "13.8", "135", "142", "", "", "T Atlas", "<"),
    });
};

TEST_F(WriteReportFilesTest, TheFilesAreWrittenAndTheWorkFileRemoved) {
    t.folder.write(REPORT_WORK_FILE_NAME, work);
    write();
    EXPECT_EQ(t.folder.read("XYZMAR95.IDX"),
              "Variable Star Observations for the AAVSO\r\n"
              "\r\n"
              "Ann Observer\r\n"
              "1 Main St\r\n"
              "Springfield,62701 USA\r\n"
              " \r\n"
              "Report number:   7\r\n"
              "Observation for March  1995 \r\n"
              "Equipment:  10x50 binoculars\r\n"
              "Total Observations:  2 \r\n"
              "Total Inner Sanctums:  1 \r\n"
              "AAVSO Observer Initials:  XYZ\r\n"
              "---------------------------------\r\n");
    EXPECT_EQ(t.folder.read("XYZMAR95.SUM"),
              "1946+32 CH CYG    2449782.3958 10.1 AB     95,112     AAVSO b XYZ  moon\r\n"
              "0214-03 OMICRON CET\r\n"
              "                  2449782.3958<13.8 T      135,142    T Atlas XYZ  \r\n");
    EXPECT_EQ(t.folder.read("XYZMAR95-SUM.txt"),
              "#TYPE=Visual\r\n"
              "#OBSCODE=XYZ\r\n"
              "#SOFTWARE=KQ v.1.1\r\n"
              "#DELIM=,\r\n"
              "#DATE=JD\r\n"
              "#OBSTYPE=Visual\r\n"
              "CH CYG,2449782.3958,10.1,B,95,112,AAVSO b,moon\r\n"
              "OMICRON CET,2449782.3958,<13.8,na,135,142,T Atlas,na\r\n");
    EXPECT_EQ(folder_names(t.folder), MARCH_FILES);
}

TEST_F(WriteReportFilesTest, ARemarkWithACommaSwitchesTheUploadFilesDelimiter) {
    t.folder.write(REPORT_WORK_FILE_NAME, work_file({record("1946+32 ", "CH CYG", "10.1", " 95",
                                                            "112", "", "moon, haze", "AAVSO b")}));
    write();
    const std::string upload = t.folder.read("XYZMAR95-SUM.txt");
    EXPECT_NE(upload.find("#DELIM=;\r\n"), std::string::npos) << upload;
    EXPECT_NE(upload.find("\r\nCH CYG;2449782.3958;10.1;na;95;112;AAVSO b;moon, haze\r\n"),
              std::string::npos)
        << upload;
}

TEST_F(WriteReportFilesTest, AnEmptyWorkFileGivesFilesWithoutObservations) {
    t.folder.write(REPORT_WORK_FILE_NAME, "");
    write();
    EXPECT_EQ(t.folder.read("XYZMAR95.SUM"), "");
    EXPECT_EQ(t.folder.read("XYZMAR95-SUM.txt"),
              "#TYPE=Visual\r\n#OBSCODE=XYZ\r\n#SOFTWARE=KQ v.1.1\r\n#DELIM=,\r\n#DATE=JD\r\n"
              "#OBSTYPE=Visual\r\n");
    EXPECT_EQ(folder_names(t.folder), MARCH_FILES);
}

TEST_F(WriteReportFilesTest, FilesOfAnEarlierRunAreReplaced) {
    write_earlier_files();
    t.folder.write(REPORT_WORK_FILE_NAME, work);
    write();
    EXPECT_NE(t.folder.read("XYZMAR95.SUM"), "old observations\r\n");
    EXPECT_NE(t.folder.read("XYZMAR95.IDX"), "old header\r\n");
    EXPECT_NE(t.folder.read("XYZMAR95-SUM.txt"), "old upload\r\n");
}

TEST_F(WriteReportFilesTest, AFailureAtAnyStepLeavesTheEarlierFilesAsTheyWere) {
    // Count the operations of a run that succeeds, then fail each one in turn.
    const auto prepare = [&] {
        write_earlier_files();
        t.folder.write(REPORT_WORK_FILE_NAME, work);
    };
    const int operations = test::for_each_failing_operation(
        [&]() -> test::FaultyFileSystem& {
            prepare();
            return t.files;
        },
        [&](int n) {
            if (n == 0) {
                write();
                return;
            }
            try {
                write();
                ADD_FAILURE() << "operation " << n << " failed without an error";
            } catch (const RunTimeError& error) {
                EXPECT_STREQ(error.what(), "Disk full") << "operation " << n;
            }
        },
        [&](int n) {
            if (n != 0) {
                expect_earlier_files("operation " + std::to_string(n));
            }
        });
    EXPECT_GT(operations, 5);
}

TEST_F(WriteReportFilesTest, AReportNameTakenByAFolderLeavesTheOtherFilesAlone) {
    for (const auto& taken : MARCH_FILES) {
        write_earlier_files();
        std::filesystem::remove(t.folder.path() / taken);
        std::filesystem::create_directory(t.folder.path() / taken);
        t.folder.write(REPORT_WORK_FILE_NAME, work);
        EXPECT_THROW(write(), RunTimeError) << taken;
        for (const auto& name : MARCH_FILES) {
            if (name != taken) {
                EXPECT_TRUE(t.folder.read(name).starts_with("old ")) << taken << ": " << name;
            }
        }
        EXPECT_EQ(folder_names(t.folder), MARCH_FILES) << taken;
        std::filesystem::remove(t.folder.path() / taken);
    }
}

}  // namespace
}  // namespace kq
