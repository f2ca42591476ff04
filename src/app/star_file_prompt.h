#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace kq {

// Where the screens ask for a star file: row 9, column 5.
inline constexpr int FILE_NAME_ROW = 9;
inline constexpr int FILE_NAME_COLUMN = 5;

// Asks in colour 3 at the file name row until the answer fits a star file name; a
// longer one is asked again in its place, the old answer blanked. `before_each` runs
// before every question (a screen that shows its title again). Gives the star file's
// name, ".var" added.
std::string ask_star_file(
    Console& console, std::string_view prompt, const std::function<void()>& before_each = [] {});

}  // namespace kq
