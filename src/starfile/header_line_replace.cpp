#include "starfile/header_line_replace.h"

#include "platform/run_time_error.h"

namespace kq {
namespace {

// Where the line that starts at `start` ends, before its line end.
std::size_t end_of_line(std::string_view text, std::size_t start) {
    const std::size_t end = text.find_first_of("\r\n", start);
    return end == std::string_view::npos ? text.size() : end;
}

// Where the line after the one ending at `end` starts: past CR LF, LF or CR.
std::size_t start_of_next_line(std::string_view text, std::size_t end) {
    if (end < text.size() && text[end] == '\r') {
        ++end;
        if (end < text.size() && text[end] == '\n') {
            ++end;
        }
        return end;
    }
    return end < text.size() ? end + 1 : end;
}

}  // namespace

std::string with_line_replaced(std::string_view text, int line_number, std::string_view line) {
    std::size_t start = 0;
    for (int number = 1; number < line_number; ++number) {
        const std::size_t end = end_of_line(text, start);
        if (end == text.size()) {
            throw RunTimeError("Input past end of file");
        }
        start = start_of_next_line(text, end);
    }
    if (start == text.size()) {
        throw RunTimeError("Input past end of file");
    }
    const std::size_t end = end_of_line(text, start);
    std::string replaced;
    replaced.reserve(text.size() - (end - start) + line.size());
    replaced.append(text.substr(0, start)).append(line).append(text.substr(end));
    return replaced;
}

void replace_star_file_line(FileSystem& files, const std::string& file_name, int line_number,
                            std::string_view line) {
    const std::string text = files.read_file(file_name);
    files.replace_file(file_name, with_line_replaced(text, line_number, line));
}

}  // namespace kq
