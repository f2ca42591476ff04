#include "report/report_writer.h"

#include <optional>

#include "platform/run_time_error.h"
#include "report/report_final_screen.h"
#include "text/characters.h"
#include "text/line_placement.h"
#include "text/number_format.h"
#include "text/number_reading.h"
#include "text/single_precision.h"

namespace kq {
namespace {

constexpr const char* BLANK_DESIGNATION = "---- --";
constexpr const char* TEMPORARY_SUFFIX = ".kq-new";

// Collects the lines written through the column rule.
class TextLines : public LineOutput {
  public:
    void put(std::string_view text) override { current_ += text; }
    void end_line() override {
        lines_.push_back(std::move(current_));
        current_.clear();
    }
    int line_length() const override { return static_cast<int>(current_.size()); }
    std::vector<std::string> take_lines() { return std::move(lines_); }

  private:
    std::string current_;
    std::vector<std::string> lines_;
};

std::string last_two_characters(const std::string& text) {
    return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

// A star without a designation has blanks where it should stand.
std::string designation_text(const std::string& designation) {
    return !designation.empty() && designation.front() == ' ' ? BLANK_DESIGNATION : designation;
}

void write_at(LineOutput& out, int column, std::string_view text) {
    move_to_column(out, column);
    out.put(text);
}

// The comparison stars as 95,112 or 105,98: magnitudes in tenths, the first always
// whole, the second cut to two digits below 100. A first star below 100 comes with a
// leading blank, so its digits begin at column 44 like those of a first star of 100 or
// more.
void write_comparison_stars(LineOutput& out, const ReportWorkRecord& record) {
    const bool first_three_digits = parse_single(record.first_comparison) >= 100;
    const bool second_three_digits = parse_single(record.second_comparison) >= 100;
    const int first_column = first_three_digits ? 44 : 43;
    write_at(out, first_column, record.first_comparison);
    write_at(out, first_column + 3, ",");
    write_at(out, first_column + 4,
             second_three_digits ? record.second_comparison
                                 : last_two_characters(record.second_comparison));
}

void write_header_file(FileSystem& files, const std::string& name,
                       const std::vector<std::string>& lines) {
    auto writer = files.open_fresh_writer(name);
    for (const auto& line : lines) {
        writer->write_line(line);
    }
    writer->close();
}

// The observation lines, record by record from the work file.
void write_observation_file(FileSystem& files, const std::string& name,
                            std::string_view observer_code) {
    auto writer = files.open_fresh_writer(name);
    WorkRecordReader records(files.open_reader(REPORT_WORK_FILE_NAME));
    while (!records.at_end()) {
        for (const auto& line : observation_lines(records.read(), observer_code)) {
            writer->write_line(line);
        }
    }
    writer->close();
}

// Puts the two complete temporary files in place, the header file first. When the
// observation file cannot be put in place, the header file is set back to what it was,
// so that the report files of an earlier run stay a matching pair. The header is kept
// in memory for that: it is a few lines long, where the observation file may be long.
void install_report_files(FileSystem& files, const ReportFileNames& temporary,
                          const ReportFileNames& names) {
    std::optional<std::string> earlier_header;
    if (files.exists(names.header)) {
        earlier_header = files.read_file(names.header);
    }
    files.rename_file(temporary.header, names.header);
    try {
        files.rename_file(temporary.observations, names.observations);
    } catch (const RunTimeError&) {
        try {
            if (earlier_header) {
                files.replace_file(names.header, *earlier_header);
            } else {
                files.delete_file(names.header);
            }
        } catch (const RunTimeError&) {
            // The error being reported is the one that stopped the report.
        }
        throw;
    }
}

}  // namespace

std::vector<std::string> report_header_lines(const ObserverProfile& profile,
                                             const MonthlyReportRequest& request,
                                             const ReportTotals& totals) {
    return {
        "Variable Star Observations for the AAVSO",
        "",
        profile.observer_name,
        profile.street,
        profile.city + "," + profile.zip_code + " " + profile.country,
        " ",
        format_template("Report number:####", {static_cast<double>(request.report_number)}),
        "Observation for " + request.month_name + " " + format_plain_number(request.year_number),
        "Equipment:  " + profile.instruments,
        "Total Observations: " + format_plain_number(totals.observations),
        "Total Inner Sanctums: " + format_plain_number(totals.inner_sanctums),
        "AAVSO Observer Initials:  " + profile.aavso_code,
        std::string(33, '-'),
    };
}

std::string chart_code_letter(std::string_view chart) {
    if (chart.empty()) {
        return {};
    }
    switch (chart.front()) {
        case 'A':
            return "A";
        case 'H':
            return "J";
        case 'T':
            return "T";
        case 'G':
            return "K";
        default:
            return {};
    }
}

std::vector<std::string> observation_lines(const ReportWorkRecord& record,
                                           std::string_view observer_code) {
    TextLines out;
    write_at(out, 1, designation_text(record.designation));
    write_at(out, 9, record.star_code);
    // The Julian Date field ends with a blank, so the magnitude follows it directly.
    write_at(out, 19, record.julian_date);
    write_at(out, 32, record.magnitude);
    write_at(out, 37,
             chart_code_letter(record.chart) +
                 std::string(without_trailing_blanks(record.remark_codes)));
    write_comparison_stars(out, record);
    write_at(out, 55, record.chart);
    write_at(out, 63, observer_code);
    write_at(out, 68, record.comment);
    out.end_line();
    return out.take_lines();
}

void write_report_files(FileSystem& files, const ObserverProfile& profile,
                        const MonthlyReportRequest& request, const ReportTotals& totals,
                        const ReportFileNames& names) {
    const ReportFileNames temporary{names.observations + TEMPORARY_SUFFIX,
                                    names.header + TEMPORARY_SUFFIX};
    try {
        write_header_file(files, temporary.header, report_header_lines(profile, request, totals));
        write_observation_file(files, temporary.observations, profile.aavso_code);
        // The work file goes before the files are put in place, so that no failure can
        // come after an earlier report has been replaced.
        files.delete_file(REPORT_WORK_FILE_NAME);
        install_report_files(files, temporary, names);
    } catch (const RunTimeError&) {
        files.discard_file(temporary.observations);
        files.discard_file(temporary.header);
        files.discard_file(REPORT_WORK_FILE_NAME);
        throw;
    }
}

void write_monthly_report(Session& session, const MonthlyReportRequest& request,
                          const ReportTotals& totals, const ReportFileNames& names) {
    write_report_files(session.files, session.profile, request, totals, names);
    show_report_made(session, names.observations);
}

}  // namespace kq
