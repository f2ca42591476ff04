#pragma once

#include <optional>
#include <string>

namespace kq::fuzz {

// What the program may do to a star file that was there before a run: append whole
// lines at its end (Update File; a line end first when the last line had none, and
// before a final Ctrl-Z), replace it with the new header of Make New File (only
// after its confirmations; a header just like the old one cannot be told from a
// Reorder that lost lines, and fails), or rewrite it with the same items in the same
// order plus appended ones (Reorder File). `replaced` tells whether the file was written in place
// or is a new file under the old name. Gives what is wrong, or nothing.
std::optional<std::string> unexpected_star_file_change(const std::string& before,
                                                       const std::string& after, bool replaced);

}  // namespace kq::fuzz
