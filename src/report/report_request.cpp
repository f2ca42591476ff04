#include "report/report_request.h"

#include <array>

#include "platform/files.h"
#include "text/number_reading.h"
#include "text/single_precision.h"

namespace kq {
namespace {

constexpr std::array<ReportMonth, 12> MONTHS = {{
    {1, "January", "JAN"},
    {2, "February", "FEB"},
    {3, "March", "MAR"},
    {4, "April", "APR"},
    {5, "May", "MAY"},
    {6, "June", "JUN"},
    {7, "July", "JUL"},
    {8, "August", "AUG"},
    {9, "September", "SEP"},
    {10, "October", "OCT"},
    {11, "November", "NOV"},
    {12, "December", "DEC"},
}};

// The AAVSO's upload takes only files ending in .txt, .csv or .tsv.
constexpr const char* VISUAL_FILE_EXTENSION = ".txt";

struct KindFiles {
    const char* star_list;
    const char* observation_extension;
    const char* header_extension;
};

KindFiles files_of(ReportKind kind) {
    switch (kind) {
        case ReportKind::Normal:
            return {"listaav.dat", ".SUM", ".IDX"};
        case ReportKind::EbRr:
            return {"listaae.dat", ".SUE", ".IDE"};
    }
    return {"listaav.dat", ".SUM", ".IDX"};
}

}  // namespace

std::string star_list_name(ReportKind kind) {
    return files_of(kind).star_list;
}

std::optional<ReportMonth> find_report_month(float month_number) {
    for (const auto& month : MONTHS) {
        if (month_number == static_cast<float>(month.number)) {
            return month;
        }
    }
    return std::nullopt;
}

void set_report_year(MonthlyReportRequest& request, std::string year_text) {
    request.year_number = parse_single(year_text);
    request.year_suffix = year_text.size() > 2 ? year_text.substr(year_text.size() - 2) : year_text;
    request.year_text = std::move(year_text);
}

void set_report_month(MonthlyReportRequest& request, const ReportMonth& month) {
    request.month_number = static_cast<float>(month.number);
    request.month_name = month.name;
    request.month_abbreviation = month.abbreviation;
}

std::optional<ReportKind> report_kind_for_answer(std::string_view answer) {
    if (answer == "N" || answer == "n") {
        return ReportKind::Normal;
    }
    if (answer == "E" || answer == "e") {
        return ReportKind::EbRr;
    }
    return std::nullopt;
}

ReportFileNames report_file_names(std::string_view observer_code,
                                  const MonthlyReportRequest& request) {
    const KindFiles kind = files_of(request.kind);
    const std::string base =
        std::string(observer_code) + request.month_abbreviation + request.year_suffix;
    const std::string extension = kind.observation_extension;
    ReportFileNames names{base + extension, base + kind.header_extension,
                          base + "-" + extension.substr(1) + VISUAL_FILE_EXTENSION};
    check_file_name(names.observations);
    check_file_name(names.header);
    check_file_name(names.visual);
    return names;
}

}  // namespace kq
