#pragma once

#include <optional>
#include <string>

namespace kq::fuzz {

// What the program may do to a star file that was there before a run: append whole
// lines at its end (Update File; a line end first when the last line had none, and
// before a final Ctrl-Z), replace it with the new header of Make New File (only
// after its confirmations; a header just like the old one cannot be told from a
// Reorder that lost lines, and fails), or rewrite it with the same items in the same
// order plus appended ones (Reorder File), or replace header line 6 by "Period  : " and
// a period, every other byte as it was (Find Period, after "Y" to its question), or
// mend it from its backup (Correct Observations, Import AAVSO Data: see
// mended_from_backup).
// `replaced` tells whether the file was written in place
// or is a new file under the old name; `backup` is NAME.bak as it stands after the run,
// if there is one. Gives what is wrong, or nothing.
std::optional<std::string> unexpected_star_file_change(const std::string& before,
                                                       const std::string& after, bool replaced,
                                                       const std::string* backup = nullptr);

// Whether a star file is its backup (NAME.bak, the file before the last change) changed
// by one of the changes that keep one: the same header, then the observation lines with
// one of them replaced or taken out, or all of them in another order (a sort), or with
// lines put in among them (an import). A run of several changes leaves the backup of the
// last; that the backup itself came from the file before the run is not checked.
bool mended_from_backup(const std::string& backup, const std::string& after);

}  // namespace kq::fuzz
