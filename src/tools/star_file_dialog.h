#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "starfile/star_file.h"

namespace kq {

// Where the utilities ask for the star file: row 9, column 5.
inline constexpr int FILE_NAME_ROW = 9;
inline constexpr int FILE_NAME_COLUMN = 5;

// Shows the prompt in colour 3 at the file name row and reads one text answer. The
// caller decides what a name that is too long brings back.
std::string ask_file_name(Console& console, std::string_view prompt);

}  // namespace kq
