#pragma once

#include <string>
#include <string_view>

#include "app/session.h"

namespace kq {

// Update File's entry screen over one observation line of a star file: the line at row
// 19, each value of it shown at its place, then asked again in the entry's order (date,
// U.T., magnitude, the two comparison stars, remarks code, remarks). Enter keeps a value
// and a typed answer replaces it; both are held to the entry's checks, so that a value
// that a hand edit broke is asked until it is mended. Gives the new line as Update File
// writes it, the Julian Date computed again from the date and U.T. Escape leaves for
// the menu.
std::string edit_observation(Session& session, const std::string& file_name, std::string_view line);

// Whether a line holds an estimate that can be edited: one that reaches the magnitude.
bool can_edit_observation(std::string_view line);

}  // namespace kq
