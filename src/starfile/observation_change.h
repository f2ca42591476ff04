#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/run_time_error.h"
#include "starfile/observation_index.h"

namespace kq {

// The star file is no longer what its index was taken from (its size or modification
// time differ): another KQ or an editor wrote it since it was listed. Nothing was
// written. A run-time error of its own type, so that the screen that listed the file
// can list it again where every other failure is only shown.
class StarFileChanged : public RunTimeError {
  public:
    StarFileChanged() : RunTimeError("The file changed: listed again") {}
    // The same for a screen that does something else than list it again.
    explicit StarFileChanged(const std::string& message) : RunTimeError(message) {}
};

// The name of a star file's backup: NAME.bak beside NAME.var (".bak" appended to a
// name without ".var").
std::string star_file_backup_name(const std::string& star_file_name);

// Raises `error` when the file's stamp is no longer `stamp`.
void refuse_if_star_file_changed(FileSystem& files, const std::string& name, const FileStamp& stamp,
                                 const StarFileChanged& error);

// The steps of every rewriting of a star file, once it is known to be the one read: the
// file as it is becomes NAME.bak (keep_backup), then the file is replaced through
// FileSystem::replace_file by what `write` writes, its mode kept. A star file that
// cannot be written is refused before the backup is made. The caller holds the folder's
// lock.
void rewrite_star_file(FileSystem& files, const std::string& name,
                       const std::function<void(FileWriter&)>& write);

// The changes that mend a star file's observations. Each one works on the file that
// `index` was taken from, and the caller holds the folder's lock from before the check
// to the end (app/folder_lock.h):
//   - the file must still be as it was indexed, or StarFileChanged is raised;
//   - the file as it was becomes NAME.bak (platform/file_backup.h);
//   - the star file is replaced through FileSystem::replace_file (its mode kept), every
//     byte outside the changed lines as it was: the header, the other lines, each
//     line's own line end, the bytes after a Ctrl-Z mark.
// A failure leaves the star file as it was, and NAME.bak the earlier one or a copy of
// the current file. Observations are counted from 1; one beyond the index is "Input
// past end of file".

// Each brings `index` to the file as it now stands once the new file is in place,
// without reading the file again: a change to one line costs one copy of the file, not
// a second reading. A failure leaves the index as it was.

// Observation `number` becomes `line` (given without a line end; its old line end stays).
void replace_observation(FileSystem& files, ObservationIndex& index, std::size_t number,
                         std::string_view line);

// Observation `number` goes, with its line end.
void delete_observation(FileSystem& files, ObservationIndex& index, std::size_t number);

// The observation lines in the order of their Julian Dates, lines of the same date in
// the order they stood; each line end stays at its place (a last line without one stays
// without one), as do the lines of blanks. A line too short to hold a Julian Date sorts
// as the readers read it, as 0. Holds the observation lines' text in memory (about the
// file's size) and 24 bytes an observation besides the index.
void sort_observations_by_julian_date(FileSystem& files, const ObservationIndex& index);

}  // namespace kq
