#include "report/report_request.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"

namespace kq {
namespace {

TEST(ReportMonth, EveryMonthHasItsNameAndAbbreviation) {
    const struct {
        int number;
        const char* name;
        const char* abbreviation;
    } cases[] = {
        {1, "January", "JAN"},  {2, "February", "FEB"},  {3, "March", "MAR"},
        {4, "April", "APR"},    {5, "May", "MAY"},       {6, "June", "JUN"},
        {7, "July", "JUL"},     {8, "August", "AUG"},    {9, "September", "SEP"},
        {10, "October", "OCT"}, {11, "November", "NOV"}, {12, "December", "DEC"},
    };
    for (const auto& c : cases) {
        const auto month = find_report_month(static_cast<float>(c.number));
        ASSERT_TRUE(month.has_value()) << "month " << c.number;
        EXPECT_EQ(month->number, c.number);
        EXPECT_STREQ(month->name, c.name) << "month " << c.number;
        EXPECT_STREQ(month->abbreviation, c.abbreviation) << "month " << c.number;
    }
}

TEST(ReportMonth, NumbersThatNameNoMonthAreRefused) {
    // Outside 1 to 12, or not whole: the dialog asks again.
    for (const float number : {0.0f, 13.0f, -1.0f, 3.5f, 0.5f, 12.01f, 1.0e9f}) {
        EXPECT_FALSE(find_report_month(number).has_value()) << "month " << number;
    }
}

TEST(ReportKind, OnlyTheFourLettersChooseAKind) {
    EXPECT_EQ(report_kind_for_answer("N"), ReportKind::Normal);
    EXPECT_EQ(report_kind_for_answer("n"), ReportKind::Normal);
    EXPECT_EQ(report_kind_for_answer("E"), ReportKind::EbRr);
    EXPECT_EQ(report_kind_for_answer("e"), ReportKind::EbRr);
    for (const char* answer : {"", "NN", "x", "Normal", "EB", "1"}) {
        EXPECT_FALSE(report_kind_for_answer(answer).has_value()) << "answer '" << answer << "'";
    }
}

TEST(ReportKind, EachKindReadsItsOwnStarList) {
    EXPECT_EQ(star_list_name(ReportKind::Normal), "listaav.dat");
    EXPECT_EQ(star_list_name(ReportKind::EbRr), "listaae.dat");
}

TEST(ReportYear, NumberAndSuffixComeFromTheTypedText) {
    const struct {
        const char* text;
        float number;
        const char* suffix;
    } cases[] = {
        {"1995", 1995, "95"}, {"95", 95, "95"}, {"5", 5, "5"},
        {"", 0, ""},          {"abc", 0, "bc"}, {"02024", 2024, "24"},
    };
    for (const auto& c : cases) {
        MonthlyReportRequest request;
        set_report_year(request, c.text);
        EXPECT_EQ(request.year_text, c.text);
        EXPECT_EQ(request.year_number, c.number) << "year '" << c.text << "'";
        EXPECT_EQ(request.year_suffix, c.suffix) << "year '" << c.text << "'";
    }
}

MonthlyReportRequest march(const std::string& year, ReportKind kind) {
    MonthlyReportRequest request;
    set_report_year(request, year);
    set_report_month(request, *find_report_month(3));
    request.kind = kind;
    return request;
}

TEST(ReportFileNames, CodeMonthAndYearSuffixWithTheKindsExtensions) {
    const auto normal = report_file_names("XYZ", march("1995", ReportKind::Normal));
    EXPECT_EQ(normal.observations, "XYZMAR95.SUM");
    EXPECT_EQ(normal.header, "XYZMAR95.IDX");
    EXPECT_EQ(normal.visual, "XYZMAR95-SUM.txt");
    const auto eb_rr = report_file_names("XYZ", march("1995", ReportKind::EbRr));
    EXPECT_EQ(eb_rr.observations, "XYZMAR95.SUE");
    EXPECT_EQ(eb_rr.header, "XYZMAR95.IDE");
    EXPECT_EQ(eb_rr.visual, "XYZMAR95-SUE.txt");
    // A longer code makes a longer name; the file system decides whether it takes it.
    EXPECT_EQ(report_file_names("ABCDE", march("5", ReportKind::Normal)).observations,
              "ABCDEMAR5.SUM");
}

TEST(ReportFileNames, ANameLeadingOutOfTheFolderIsABadFileName) {
    const struct {
        const char* code;
        const char* year;
    } cases[] = {{"../X", "1995"}, {"/tmp/X", "1995"}, {"X\\Y", "1995"}, {"XYZ", "9/5"}};
    for (const auto& c : cases) {
        try {
            report_file_names(c.code, march(c.year, ReportKind::Normal));
            ADD_FAILURE() << "code '" << c.code << "' year '" << c.year << "' was accepted";
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "Bad file name") << "code '" << c.code << "'";
        }
    }
}

}  // namespace
}  // namespace kq
