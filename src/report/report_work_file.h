#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/line_output.h"
#include "text/file_field.h"

namespace kq {

// The report's work file: one line per selected observation, created by the scan of
// the star files, read back by the report writer and deleted when the report is made.
inline constexpr const char* REPORT_WORK_FILE_NAME = "aavso.mod";

// One selected observation, its fields exactly as cut from the star file (blanks
// included). The first nine are those of the fixed-column report; the last three carry
// what the Visual File Format needs beyond them.
struct ReportWorkRecord {
    std::string designation;
    std::string star_code;
    std::string julian_date;
    std::string magnitude;  // without the fainter-than mark
    std::string first_comparison;
    std::string second_comparison;
    std::string remark_codes;
    std::string comment;
    std::string chart;              // cut to 10 characters
    std::string fainter_than_mark;  // "<" for a fainter-than estimate, else a blank
    std::string upload_name;        // the star's AAVSO name: its code, name or designation
    std::string whole_chart;        // the chart not cut

    bool fainter_than() const { return fainter_than_mark == "<"; }

    bool operator==(const ReportWorkRecord&) const = default;
};

// The record as one line of the work file, without its line end: the twelve fields in
// double quotes, separated by single commas.
std::string work_record_line(const ReportWorkRecord& record);
void write_work_record(LineOutput& work_file, const ReportWorkRecord& record);

// Reads a work file record by record, by the quoted-field rule, so that a field comes
// back as it was written, commas included. A double quote inside a field (a remark
// such as 3" star) is part of it: only a quote followed by a comma or the line end
// closes a field, so such a record does not fall apart. A record cut short raises
// "Input past end of file".
class WorkRecordReader {
  public:
    explicit WorkRecordReader(std::unique_ptr<FileReader> file);
    bool at_end() { return fields_.at_end(); }
    ReportWorkRecord read();

  private:
    FieldReader fields_;
};

// Every record of a work file's content, as WorkRecordReader reads them.
std::vector<ReportWorkRecord> read_work_records(std::string_view content);

}  // namespace kq
