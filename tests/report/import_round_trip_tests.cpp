// A month's report read back: the upload file that the report writes, imported, gives
// back the star file's own observation lines.
#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "report/aavso_data_file.h"
#include "report/collect_observations.h"
#include "report/import_count.h"
#include "report/import_mapping.h"
#include "report/import_write.h"
#include "report/report_test_files.h"
#include "report/report_work_file.h"
#include "report/report_writer.h"
#include "starfile/julian_date.h"
#include "support/screen_test.h"
#include "text/file_field.h"

namespace kq {
namespace {

// An estimate typed into Update File: the line it writes.
std::string typed(float year, float month, float day, float ut, float brighter, float fainter,
                  float magnitude, bool fainter_than, std::string code, std::string remarks) {
    Observation o;
    o.year = year;
    o.month = month;
    o.day = day;
    const UtSplit time = split_ut(ut);
    o.hour = time.hour;
    o.minute = time.minute;
    o.jd = observation_jd(year, month, day, ut);
    o.comparison_brighter = brighter;
    o.comparison_fainter = fainter;
    o.magnitude = magnitude;
    o.fainter_than = fainter_than;
    o.remarks_code = std::move(code);
    o.remarks = std::move(remarks);
    return format_observation_line(o);
}

// The line without its remarks code and remarks: the upload maps the codes (the chart's
// letter) and cuts the notes.
std::string without_remarks(const std::string& line) {
    return line.substr(0, observation_column::REMARKS_CODE.first - 1);
}

TEST(ImportRoundTrip, AMonthsUploadFileGivesBackTheStarFilesObservationLines) {
    const std::vector<std::string> march = {
        typed(1995, 3, 1, 5, 9.5f, 11.2f, 10.1f, false, "B", "moon"),
        typed(1995, 3, 9, 905, 10.5f, 9.8f, 10.4f, true, "", ""),
        typed(1995, 3, 10, 2359, 0, 0, 0, false, "UZ", "thin clouds; haze"),
        typed(1995, 3, 31, 2130, 5.0f, 6.3f, 5.7f, false, "", "low"),
        typed(1995, 3, 31, 2131, 12.5f, 13.2f, 13.8f, true, "V", ""),
    };
    std::vector<std::string> star_lines = {
        typed(1995, 2, 28, 2000, 9.5f, 11.2f, 10.0f, false, "", "")};
    star_lines.insert(star_lines.end(), march.begin(), march.end());
    star_lines.push_back(typed(1995, 4, 1, 100, 9.5f, 11.2f, 10.0f, false, "", ""));
    const std::string variable = test::variable_line("0940+11", "R Leo", "R LEO");

    MemoryFileSystem files;
    files.put("rleo.var", test::star_file(variable, "AAVSO b", star_lines));
    const ObserverProfile profile = test::sample_profile();
    MonthlyReportRequest request;
    set_report_year(request, "1995");
    set_report_month(request, *find_report_month(3));
    {
        LineCollector work;
        ReportTotals totals;
        ReportLeftOut left_out;
        collect_month_observations(files, "rleo.var", request, work, totals, left_out);
        files.put(REPORT_WORK_FILE_NAME, test::crlf_lines(work.lines()));
        const ReportFileNames names = report_file_names(profile.aavso_code, request);
        write_report_files(files, profile, request, totals, names);
        files.put("upload.txt", *files.find(names.visual));
    }

    FieldReader header(test::crlf_lines(test::star_header(variable, "AAVSO b")));
    const ImportSelection selection =
        import_selection(HeaderView::read(header), profile.aavso_code);
    AavsoDataFile upload(files.open_reader("upload.txt"));
    EXPECT_EQ(upload.format(), AavsoFileFormat::VisualFileFormat);
    std::vector<std::string> imported;
    AavsoDataLine line;
    while (upload.read(line)) {
        const LineSelection selected = select_estimate(line, selection);
        ASSERT_TRUE(std::holds_alternative<TakenEstimate>(selected)) << "line " << line.line_number;
        const auto& estimate = std::get<TakenEstimate>(selected);
        EXPECT_TRUE(estimate.yours);
        imported.push_back(format_observation_line(observation_of(estimate)));
    }
    ASSERT_EQ(imported.size(), march.size());
    for (std::size_t i = 0; i < march.size(); ++i) {
        EXPECT_EQ(without_remarks(imported[i]), without_remarks(march[i]));
    }

    // Into a header-only copy of the star file every one is to be added; into the star
    // file itself none.
    files.put("copy.var", test::star_file(variable, "AAVSO b", {}));
    const ImportCounts into_copy =
        count_import(files, "upload.txt", "copy.var", profile.aavso_code);
    EXPECT_EQ(into_copy.yours, march.size());
    EXPECT_EQ(into_copy.yours_to_add(), march.size());
    EXPECT_EQ(into_copy.left_out, 0u);
    // Through the import's writing pass, the copy gets back the month's lines.
    ImportSurvey survey = survey_import(files, "upload.txt", "copy.var", profile.aavso_code);
    write_import(files, {"upload.txt", "copy.var"}, survey);
    const std::string header_only = test::crlf_lines(test::star_header(variable, "AAVSO b"));
    const std::string copy = *files.find("copy.var");
    ASSERT_TRUE(copy.starts_with(header_only));
    std::vector<std::string> written;
    for (std::size_t at = header_only.size(); at < copy.size();) {
        const std::size_t end = copy.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        written.push_back(copy.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(written.size(), march.size());
    for (std::size_t i = 0; i < march.size(); ++i) {
        EXPECT_EQ(without_remarks(written[i]), without_remarks(march[i])) << i;
    }
    EXPECT_EQ(files.find("copy.aav"), nullptr);  // no other observer's estimate

    const ImportCounts into_itself =
        count_import(files, "upload.txt", "rleo.var", profile.aavso_code);
    EXPECT_EQ(into_itself.yours_in_star_file, march.size());
}

}  // namespace
}  // namespace kq
