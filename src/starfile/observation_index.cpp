#include "starfile/observation_index.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "starfile/observation_checks.h"
#include "starfile/star_file_layout.h"
#include "starfile/star_file_lines.h"

namespace kq {

ObservationIndex ObservationIndex::read(FileSystem& files, const std::string& file_name) {
    ObservationIndex index;
    index.file_name_ = file_name;
    // The stamp before the reading: a change made while the file is read shows later.
    index.stamp_ = files.file_stamp(file_name);
    FileLineStream lines(files.open_reader(file_name));
    FileLine line;
    for (int header = 0; header < STAR_HEADER_LINES; ++header) {
        if (!lines.next(line)) {
            return index;
        }
    }
    ObservationMarker marker;
    std::string joined;
    while (lines.next(line)) {
        const std::string_view field = observation_field(line.content, joined);
        if (field.empty()) {
            continue;
        }
        index.offsets_.push_back(line.offset);
        index.marks_.add(marker.next(ObservationView(field)));
    }
    return index;
}

void ObservationIndex::follow_line_change(std::size_t number, std::int64_t moved, LineChange change,
                                          const MarkCounts& marks_before,
                                          const MarkCounts& marks_after, const FileStamp& stamp) {
    std::size_t first_moved = number;  // from 0: the observation after `number`
    if (change == LineChange::Deleted) {
        offsets_.erase(offsets_.begin() + static_cast<std::ptrdiff_t>(number - 1));
        first_moved = number - 1;
    }
    for (std::size_t i = first_moved; i < offsets_.size(); ++i) {
        offsets_[i] += static_cast<std::uint64_t>(moved);
    }
    marks_.disagreeing = marks_.disagreeing + marks_after.disagreeing - marks_before.disagreeing;
    marks_.repeated = marks_.repeated + marks_after.repeated - marks_before.repeated;
    stamp_ = stamp;
}

ObservationPage ObservationIndex::page_of(std::size_t number) const {
    if (count() == 0) {
        return {};
    }
    const std::size_t shown = number == 0 ? count() : std::min(number, count());
    const std::size_t from_end = (count() - shown) / OBSERVATIONS_PER_PAGE;
    const std::size_t last = count() - from_end * OBSERVATIONS_PER_PAGE;
    return {last > OBSERVATIONS_PER_PAGE ? last - OBSERVATIONS_PER_PAGE + 1 : 1, last};
}

std::vector<std::string> read_observation_lines(FileSystem& files, const ObservationIndex& index,
                                                ObservationPage page) {
    std::vector<std::string> texts;
    if (page.first == 0) {
        return texts;
    }
    FileLineStream lines(files.open_reader(index.file_name()), index.offset(page.first));
    FileLine line;
    for (std::size_t number = page.first; number <= page.last; ++number) {
        lines.skip_to(index.offset(number));
        if (!lines.next(line)) {
            throw RunTimeError("Input past end of file");
        }
        texts.emplace_back(line.content);
    }
    return texts;
}

std::vector<ObservationMark> marks_of_lines(const std::vector<std::string>& lines) {
    std::vector<ObservationMark> marks;
    marks.reserve(lines.size());
    ObservationMarker marker;
    std::string joined;
    for (const std::string& line : lines) {
        marks.push_back(marker.next(ObservationView(observation_field(line, joined))));
    }
    return marks;
}

MarkCounts count_marks(const std::vector<std::string>& lines, std::size_t first) {
    const std::vector<ObservationMark> marks = marks_of_lines(lines);
    MarkCounts counts;
    for (std::size_t i = first; i < marks.size(); ++i) {
        counts.add(marks[i]);
    }
    return counts;
}

std::vector<MarkedObservation> read_marked_observations(FileSystem& files,
                                                        const ObservationIndex& index,
                                                        ObservationPage page) {
    std::vector<MarkedObservation> marked;
    if (page.first == 0) {
        return marked;
    }
    const std::size_t first = page.first > 1 ? page.first - 1 : page.first;
    std::vector<std::string> lines = read_observation_lines(files, index, {first, page.last});
    const std::vector<ObservationMark> marks = marks_of_lines(lines);
    for (std::size_t i = page.first - first; i < lines.size(); ++i) {
        marked.push_back({std::move(lines[i]), marks[i]});
    }
    return marked;
}

}  // namespace kq
