#include "report/collect_observations.h"

#include "report/report_work_file.h"
#include "starfile/star_file.h"
#include "text/characters.h"
#include "text/file_field.h"
#include "text/number_reading.h"
#include "text/single_precision.h"

namespace kq {
namespace {

constexpr int VARIABLE_LINE = 3;
constexpr int CHART_LINE = 9;
// An observation item shorter than this has no magnitude field.
constexpr std::size_t MAGNITUDE_START = 48;

// Positions first to last (1-based) of an item: shorter where the item ends earlier,
// empty where it ends before the first.
std::string positions(const std::string& item, std::size_t first, std::size_t last) {
    return std::string(characters(item, first, last - first + 1));
}

float number_at(const std::string& item, std::size_t first, std::size_t last) {
    return parse_single(positions(item, first, last));
}

// What every record of one star file shares: taken from its header.
struct StarIdentity {
    std::string designation;
    std::string star_code;
    std::string chart;
};

StarIdentity read_star_identity(FieldReader& star_file) {
    std::string variable_line;
    std::string chart_line;
    for (int line = 1; line <= STAR_HEADER_LINES; ++line) {
        std::string item = star_file.read_field();
        if (line == VARIABLE_LINE) {
            variable_line = std::move(item);
        } else if (line == CHART_LINE) {
            chart_line = std::move(item);
        }
    }
    return {positions(variable_line, 11, 18), positions(variable_line, 45, 56),
            positions(chart_line, 11, 20)};
}

ReportWorkRecord work_record(const StarIdentity& star, const std::string& observation) {
    ReportWorkRecord record;
    record.designation = star.designation;
    record.star_code = star.star_code;
    record.julian_date = positions(observation, 20, 32);
    record.magnitude = positions(observation, 48, 51);
    // The comparison stars without their decimal points: 10.5 gives 105, 9.5 gives " 95".
    record.first_comparison = positions(observation, 34, 35) + positions(observation, 37, 37);
    record.second_comparison = positions(observation, 39, 40) + positions(observation, 42, 42);
    record.remark_codes = positions(observation, 54, 61);
    record.comment = positions(observation, 63, 92);
    record.chart = star.chart;
    return record;
}

}  // namespace

void collect_month_observations(FileSystem& files, const std::string& star_file_name,
                                const MonthlyReportRequest& request, LineOutput& work_file,
                                ReportTotals& totals) {
    FieldReader star_file(files.open_reader(star_file_name));
    const StarIdentity star = read_star_identity(star_file);
    while (!star_file.at_end()) {
        const std::string observation = star_file.read_field();
        if (observation.size() < MAGNITUDE_START) {
            return;  // an empty or short line ends the star's observations
        }
        // The date written at the start of the line decides, not the Julian Date.
        const float month = number_at(observation, 4, 5);
        const float year = number_at(observation, 7, 10);
        if (month != request.month_number || year != request.year_number) {
            continue;
        }
        const ReportWorkRecord record = work_record(star, observation);
        write_work_record(work_file, record);
        totals.observations += 1;
        if (parse_single(record.magnitude) >= INNER_SANCTUM_LIMIT) {
            totals.inner_sanctums += 1;
        }
    }
}

}  // namespace kq
