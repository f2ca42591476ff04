#include "report/report_work_file.h"

#include <array>

#include "platform/run_time_error.h"

namespace kq {
namespace {

constexpr char CTRL_Z = 26;

std::array<std::string ReportWorkRecord::*, 9> record_fields() {
    return {&ReportWorkRecord::designation,
            &ReportWorkRecord::star_code,
            &ReportWorkRecord::julian_date,
            &ReportWorkRecord::magnitude,
            &ReportWorkRecord::first_comparison,
            &ReportWorkRecord::second_comparison,
            &ReportWorkRecord::remark_codes,
            &ReportWorkRecord::comment,
            &ReportWorkRecord::chart};
}

// Reads the fields of the work file one after the other.
class WorkFieldReader {
  public:
    explicit WorkFieldReader(std::string_view content)
        : content_(content.substr(0, content.find(CTRL_Z))) {}

    bool at_end() const { return position_ >= content_.size(); }

    std::string read_field() {
        skip_blanks();
        if (at_end()) {
            throw RunTimeError("Input past end of file");
        }
        if (content_[position_] == '"') {
            ++position_;
            return read_quoted();
        }
        return read_unquoted();
    }

  private:
    void skip_blanks() {
        while (position_ < content_.size() && content_[position_] == ' ') {
            ++position_;
        }
    }

    // After blanks, does a field end here: a comma, a line end or the end of the file?
    bool ends_field_after_blanks(std::size_t at) const {
        while (at < content_.size() && content_[at] == ' ') {
            ++at;
        }
        return at >= content_.size() || content_[at] == ',' || content_[at] == '\r' ||
               content_[at] == '\n';
    }

    std::string read_quoted() {
        const std::size_t start = position_;
        std::size_t quote = content_.find('"', start);
        while (quote != std::string_view::npos && !ends_field_after_blanks(quote + 1)) {
            quote = content_.find('"', quote + 1);
        }
        if (quote == std::string_view::npos) {
            position_ = content_.size();
            return std::string(content_.substr(start));
        }
        std::string field(content_.substr(start, quote - start));
        position_ = quote + 1;
        skip_blanks();
        consume_separator();
        return field;
    }

    std::string read_unquoted() {
        std::string field;
        while (position_ < content_.size()) {
            const char ch = content_[position_];
            if (ch == ',' || ch == '\r') {
                break;
            }
            ++position_;
            if (ch != '\n' && ch != '\0') {
                field.push_back(ch);
            }
        }
        consume_separator();
        const auto last = field.find_last_not_of(' ');
        field.erase(last == std::string::npos ? 0 : last + 1);
        return field;
    }

    // A comma, or a line end (CR LF, a lone CR or a lone LF).
    void consume_separator() {
        if (at_end()) {
            return;
        }
        if (content_[position_] == ',') {
            ++position_;
            return;
        }
        if (content_[position_] == '\r') {
            ++position_;
        }
        if (position_ < content_.size() && content_[position_] == '\n') {
            ++position_;
        }
    }

    std::string_view content_;
    std::size_t position_ = 0;
};

}  // namespace

std::string work_record_line(const ReportWorkRecord& record) {
    std::string line;
    for (const auto field : record_fields()) {
        if (!line.empty()) {
            line += ',';
        }
        line += '"';
        line += record.*field;
        line += '"';
    }
    return line;
}

void write_work_record(LineOutput& work_file, const ReportWorkRecord& record) {
    work_file.put(work_record_line(record));
    work_file.end_line();
}

std::vector<ReportWorkRecord> read_work_records(std::string_view content) {
    WorkFieldReader reader(content);
    std::vector<ReportWorkRecord> records;
    while (!reader.at_end()) {
        ReportWorkRecord record;
        for (const auto field : record_fields()) {
            record.*field = reader.read_field();
        }
        records.push_back(std::move(record));
    }
    return records;
}

void discard_file(FileSystem& files, const std::string& name) {
    try {
        if (files.exists(name)) {
            files.delete_file(name);
        }
    } catch (const RunTimeError&) {
        // The error being reported is the one that stopped the report.
    }
}

}  // namespace kq
