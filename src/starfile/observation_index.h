#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "starfile/observation_checks.h"

namespace kq {

// Observations are listed this many to a page, the pages counted from the file's end
// so that the last page (the newest estimates) is a full one.
inline constexpr std::size_t OBSERVATIONS_PER_PAGE = 15;

// The observations of one page: their numbers, first and last (counted from 1).
struct ObservationPage {
    std::size_t first = 0;
    std::size_t last = 0;
};

// How many lines of a stretch of observations the checks mark.
struct MarkCounts {
    std::size_t disagreeing = 0;
    std::size_t repeated = 0;

    void add(ObservationMark mark) {
        disagreeing += mark == ObservationMark::DateDisagrees;
        repeated += mark == ObservationMark::Repeated;
    }
};

// What one change did to one observation's line.
enum class LineChange { Replaced, Deleted };

// Where a star file's observations stand, taken in one pass over the file: the offset
// of each observation line (8 bytes an observation, the file itself never held), how
// many lines the checks mark, and the file's stamp as it was read, so that a change
// made later can tell that the file changed meanwhile.
//
// The header is the file's first 15 lines; every line after it up to the end of the
// text (the physical end or the first Ctrl-Z) is an observation, except a line of
// blanks, which holds none and is left where it stands.
class ObservationIndex {
  public:
    static ObservationIndex read(FileSystem& files, const std::string& file_name);

    const std::string& file_name() const { return file_name_; }
    const FileStamp& stamp() const { return stamp_; }
    std::size_t count() const { return offsets_.size(); }
    // The offset of an observation's line, counted from 1.
    std::uint64_t offset(std::size_t number) const { return offsets_.at(number - 1); }
    // The lines marked "!" (the Julian Date disagrees with the date and U.T.) and "="
    // (the line repeats the one before it).
    std::size_t disagreeing_count() const { return marks_.disagreeing; }
    std::size_t repeated_count() const { return marks_.repeated; }

    // Follows one change of observation `number`'s line without reading the file again:
    // the lines after it moved by `moved` bytes (a deleted line leaves the index), the
    // marks the change altered, and the file's new stamp. For the changes themselves
    // (observation_change.h), once the new file is in place.
    void follow_line_change(std::size_t number, std::int64_t moved, LineChange change,
                            const MarkCounts& marks_before, const MarkCounts& marks_after,
                            const FileStamp& stamp);

    // The page that holds an observation; the last page for 0.
    ObservationPage page_of(std::size_t number) const;
    ObservationPage last_page() const { return page_of(count()); }

  private:
    std::string file_name_;
    FileStamp stamp_;
    std::vector<std::uint64_t> offsets_;
    MarkCounts marks_;
};

// The lines of observations `first` to `last` as they stand in the file (without their
// line ends), read back from their offsets. "Input past end of file" when the file no
// longer holds them.
std::vector<std::string> read_observation_lines(FileSystem& files, const ObservationIndex& index,
                                                ObservationPage page);

// The mark of each line against the line before it, the first against none.
std::vector<ObservationMark> marks_of_lines(const std::vector<std::string>& lines);
// The marks of lines[first] onwards, counted.
MarkCounts count_marks(const std::vector<std::string>& lines, std::size_t first);

// An observation's line as a list shows it, with its mark.
struct MarkedObservation {
    std::string line;
    ObservationMark mark = ObservationMark::None;
};

// The lines of observations `first` to `last` with their marks (the line before the
// first read too, for the first one's mark).
std::vector<MarkedObservation> read_marked_observations(FileSystem& files,
                                                        const ObservationIndex& index,
                                                        ObservationPage page);

}  // namespace kq
