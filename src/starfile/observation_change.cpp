#include "starfile/observation_change.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/file_backup.h"
#include "starfile/edited_copy.h"
#include "starfile/observation_checks.h"
#include "starfile/star_file.h"
#include "starfile/star_file_lines.h"
#include "starfile/star_file_views.h"

namespace kq {
namespace {

// The line of an observation as it stands now.
FileLine observation_line(FileLineStream& lines, const ObservationIndex& index,
                          std::size_t number) {
    if (number == 0 || number > index.count()) {
        throw RunTimeError("Input past end of file");
    }
    lines.skip_to(index.offset(number));
    FileLine line;
    if (!lines.next(line)) {
        throw RunTimeError("Input past end of file");
    }
    return line;
}

// Before anything of the file is read again: it must be the file that was listed.
void refuse_if_changed(FileSystem& files, const ObservationIndex& index) {
    refuse_if_star_file_changed(files, index.file_name(), index.stamp(), StarFileChanged());
}

void change_star_file(FileSystem& files, const ObservationIndex& index,
                      const std::function<void(FileWriter&)>& write) {
    rewrite_star_file(files, index.file_name(), write);
}

// The marks that a change of observation `number` can alter: its own and the next
// line's, before and after, known from the lines around it before anything is written.
struct MarksAround {
    MarkCounts before;
    MarkCounts after;
};

MarksAround marks_around(FileSystem& files, const ObservationIndex& index, std::size_t number,
                         std::string_view text, LineChange change) {
    const std::size_t first = number > 1 ? number - 1 : number;
    std::vector<std::string> lines =
        read_observation_lines(files, index, {first, std::min(number + 1, index.count())});
    const std::size_t counted = number - first;  // the changed line's place in `lines`
    MarksAround marks;
    marks.before = count_marks(lines, counted);
    if (change == LineChange::Deleted) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(counted));
    } else {
        lines[counted] = text;
    }
    marks.after = count_marks(lines, counted);
    return marks;
}

// The stamp of the file just written. Should even that fail, the index takes a stamp
// that no file has: the next change then lists the file again instead of writing.
FileStamp stamp_after_change(FileSystem& files, const std::string& name) {
    try {
        return files.file_stamp(name);
    } catch (const RunTimeError&) {
        return FileStamp{};
    }
}

void change_one_line(FileSystem& files, ObservationIndex& index, std::size_t number,
                     std::string_view text, LineChange change) {
    refuse_if_changed(files, index);
    FileLineStream lines(files.open_reader(index.file_name()));
    const FileLine line = observation_line(lines, index, number);
    const std::uint64_t replaced =
        line.content.size() + (change == LineChange::Deleted ? line.line_end_bytes : 0);
    const ByteEdit edit{line.offset, replaced, text};
    const MarksAround marks = marks_around(files, index, number, text, change);
    change_star_file(files, index, [&](FileWriter& out) {
        EditedCopy copy(files, index.file_name(), out);
        copy.edit(edit);
        copy.finish();
    });
    index.follow_line_change(
        number, static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(replaced),
        change, marks.before, marks.after, stamp_after_change(files, index.file_name()));
}

// The observation lines' texts one after another, each with its place and its key.
struct SortedLines {
    std::string text;
    std::vector<std::uint64_t> starts;  // in `text`, one more than there are lines
    std::vector<double> julian_dates;
    std::vector<std::uint32_t> order;  // line numbers (from 0) in the new order

    std::string_view line(std::size_t i) const {
        return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

SortedLines read_lines_for_sorting(FileSystem& files, const ObservationIndex& index) {
    if (index.count() > UINT32_MAX) {
        throw RunTimeError("Out of memory");
    }
    SortedLines lines;
    lines.text.reserve(static_cast<std::size_t>(index.stamp().size));
    lines.starts.reserve(index.count() + 1);
    lines.julian_dates.reserve(index.count());
    FileLineStream stream(files.open_reader(index.file_name()));
    std::string joined;
    for (std::size_t number = 1; number <= index.count(); ++number) {
        const FileLine line = observation_line(stream, index, number);
        lines.starts.push_back(lines.text.size());
        lines.text.append(line.content);
        lines.julian_dates.push_back(
            ObservationView(observation_field(line.content, joined)).julian_date());
    }
    lines.starts.push_back(lines.text.size());
    lines.order.resize(index.count());
    std::iota(lines.order.begin(), lines.order.end(), std::uint32_t{0});
    std::stable_sort(lines.order.begin(), lines.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return lines.julian_dates[a] < lines.julian_dates[b];
    });
    return lines;
}

}  // namespace

void refuse_if_star_file_changed(FileSystem& files, const std::string& name, const FileStamp& stamp,
                                 const StarFileChanged& error) {
    if (files.file_stamp(name) != stamp) {
        throw error;
    }
}

void rewrite_star_file(FileSystem& files, const std::string& name,
                       const std::function<void(FileWriter&)>& write) {
    // A star file that cannot be replaced is refused before its backup is made.
    files.refuse_unless_writable(name);
    keep_backup(files, name, star_file_backup_name(name));
    files.replace_file(name, write);
}

std::string star_file_backup_name(const std::string& star_file_name) {
    return beside_star_file(star_file_name, ".bak");
}

void replace_observation(FileSystem& files, ObservationIndex& index, std::size_t number,
                         std::string_view line) {
    change_one_line(files, index, number, line, LineChange::Replaced);
}

void delete_observation(FileSystem& files, ObservationIndex& index, std::size_t number) {
    change_one_line(files, index, number, {}, LineChange::Deleted);
}

void sort_observations_by_julian_date(FileSystem& files, const ObservationIndex& index) {
    refuse_if_changed(files, index);
    const SortedLines lines = read_lines_for_sorting(files, index);
    change_star_file(files, index, [&](FileWriter& out) {
        EditedCopy copy(files, index.file_name(), out);
        for (std::size_t i = 0; i < index.count(); ++i) {
            copy.edit({index.offset(i + 1), lines.line(i).size(), lines.line(lines.order[i])});
        }
        copy.finish();
    });
}

}  // namespace kq
