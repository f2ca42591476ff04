#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kq {

// The text of a star file with one of its lines (1 for the first) replaced by a new
// text: every other byte as it was, the line's own end too (CR LF, LF or CR). Raises
// "Input past end of file" when the text ends before that line begins.
std::string with_line_replaced(std::string_view text, int line_number, std::string_view line);

// Replaces one header line of a star file in the file itself, through the file
// system's replace: the old file stays whole until the new one is complete.
void replace_star_file_line(FileSystem& files, const std::string& file_name, int line_number,
                            std::string_view line);

}  // namespace kq
