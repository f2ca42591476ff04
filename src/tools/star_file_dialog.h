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

// A typed star file name is at most 8 characters long; longer answers are asked again.
inline bool fits_star_file_name(const std::string& base_name) {
    return base_name.size() <= STAR_FILE_BASE_NAME_MAX;
}

// The file name of a star file: the typed base name with ".var" appended, as typed
// otherwise (a name typed with ".var" gets a second one).
inline std::string star_file_name(const std::string& base_name) {
    return base_name + STAR_FILE_EXTENSION;
}

}  // namespace kq
