#include "report/import_write.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "starfile/edited_copy.h"
#include "starfile/observation_change.h"
#include "starfile/observation_checks.h"
#include "starfile/star_file.h"
#include "starfile/star_file_lines.h"
#include "starfile/star_file_views.h"
#include "text/file_field.h"

namespace kq {
namespace {

constexpr std::string_view CR_LF = "\r\n";

// The line end that the file's first line ends with (CR LF, LF or CR), as the new lines
// end; CR LF, as KQ writes, for a file without one.
std::string line_end_of(FileSystem& files, const std::string& name) {
    const auto reader = files.open_reader(name);
    std::array<char, 4096> block{};
    for (;;) {
        const std::size_t size = reader->read(block.data(), block.size());
        if (size == 0) {
            return std::string(CR_LF);
        }
        const std::string_view text(block.data(), size);
        const std::size_t end = text.find_first_of("\r\n\x1a");
        if (end == std::string_view::npos) {
            continue;
        }
        if (text[end] == '\n') {
            return "\n";
        }
        if (text[end] == '\x1a') {
            return std::string(CR_LF);
        }
        // A CR at the block's end is CR LF when the next block begins with LF.
        if (end + 1 < size) {
            return text[end + 1] == '\n' ? std::string(CR_LF) : std::string("\r");
        }
        char next = 0;
        return reader->read(&next, 1) == 1 && next != '\n' ? "\r" : std::string(CR_LF);
    }
}

// The star file's header lines as they stand, without their line ends.
std::vector<std::string> header_lines_of(FileSystem& files, const std::string& name) {
    FileLineStream lines(files.open_reader(name));
    std::vector<std::string> header;
    FileLine line;
    while (header.size() < static_cast<std::size_t>(STAR_HEADER_LINES) && lines.next(line)) {
        header.emplace_back(line.content);
    }
    if (header.size() < static_cast<std::size_t>(STAR_HEADER_LINES)) {
        throw RunTimeError("Input past end of file");
    }
    return header;
}

// Where a line with no Julian Date (a line of blanks) stands for the placing: never later
// than an estimate, so that new lines pass it.
constexpr double NO_JULIAN_DATE = -std::numeric_limits<double>::infinity();

// The star file copied byte for byte, the new lines inserted as they come (in Julian
// Date order): each before the first existing observation line with a later Julian Date,
// after the last line when none is later. Since the new lines come in order, the place
// of each is at or after the place of the one before, and the file is read once.
class MergedStarFile {
  public:
    MergedStarFile(FileSystem& files, const std::string& name, FileWriter& out,
                   std::string_view line_end)
        : lines_(files.open_reader(name)), copy_(files, name, out), line_end_(line_end) {
        for (int i = 0; i < STAR_HEADER_LINES; ++i) {
            if (!next_line()) {
                throw RunTimeError("Input past end of file");
            }
        }
        next_observation();
    }

    void add(double jd, std::string_view line) {
        while (waiting_ && !(waiting_jd_ > jd)) {
            next_observation();
        }
        text_.clear();
        if (!waiting_ && !last_line_ended_) {
            // A last line without its line end gets one, so that the new line stands on
            // a line of its own.
            text_ += line_end_;
            last_line_ended_ = true;
        }
        text_ += line;
        text_ += line_end_;
        copy_.edit({waiting_ ? waiting_offset_ : text_end_, 0, text_});
        ++estimates_;
    }

    // The rest of the file; gives the estimates the new file holds.
    std::uint64_t finish() {
        while (waiting_) {
            next_observation();
        }
        copy_.finish();
        return estimates_;
    }

  private:
    bool next_line() {
        if (!lines_.next(line_)) {
            return false;
        }
        text_end_ = line_.offset + line_.content.size() + line_.line_end_bytes;
        last_line_ended_ = line_.line_end_bytes > 0;
        return true;
    }

    // Takes the next observation line as the one that waits: every line before it is
    // copied as it stands when the copy reaches the next insertion.
    void next_observation() {
        waiting_ = next_line();
        if (!waiting_) {
            return;
        }
        waiting_offset_ = line_.offset;
        const std::string_view field = observation_field(line_.content, joined_);
        if (field.empty()) {
            waiting_jd_ = NO_JULIAN_DATE;
            return;
        }
        ++estimates_;
        waiting_jd_ = ObservationView(field).julian_date();
    }

    FileLineStream lines_;
    EditedCopy copy_;
    std::string_view line_end_;
    FileLine line_;
    bool waiting_ = false;  // an observation line waits to be copied
    std::uint64_t waiting_offset_ = 0;
    double waiting_jd_ = 0;
    std::uint64_t text_end_ = 0;  // where the text ends: the last line's end or a Ctrl-Z
    bool last_line_ended_ = true;
    std::uint64_t estimates_ = 0;
    std::string text_;
    std::string joined_;  // a line of several fields, joined again
};

// The writing pass: the lines that the count spooled go to the star file (the
// observer's new ones) or to NAME.aav (the others'), either output absent when it is
// not written.
class WritingPass {
  public:
    WritingPass(FileSystem& files, const ImportFiles& names, ImportSurvey& survey)
        : files_(files),
          names_(names),
          survey_(survey),
          line_end_(line_end_of(files, names.star_file)),
          header_(header_lines_of(files, names.star_file)) {}

    void run(FileWriter* star_out, FileWriter* others_out, ImportWritten& written) {
        if (star_out != nullptr) {
            MergedStarFile merged(files_, names_.star_file, *star_out, line_end_);
            survey_.yours.hand_on(
                survey_.counts.yours_in_jd_order,
                [&](const HeldEstimate& key) { return !survey_.holds(key); },
                [&](double jd, std::string_view line) {
                    merged.add(jd, line);
                    ++written.added;
                });
            written.star_file_estimates = merged.finish();
        }
        if (others_out != nullptr) {
            for (const std::string& line : header_) {
                others_out->write(line);
                others_out->write(line_end_);
            }
            survey_.others.hand_on(
                survey_.counts.others_in_jd_order, [](const HeldEstimate&) { return true; },
                [&](double, std::string_view line) {
                    others_out->write(line);
                    others_out->write(line_end_);
                    ++written.others;
                });
        }
    }

  private:
    FileSystem& files_;
    const ImportFiles& names_;
    ImportSurvey& survey_;
    std::string line_end_;
    std::vector<std::string> header_;
};

}  // namespace

ImportWritten write_import(FileSystem& files, const ImportFiles& names, ImportSurvey& survey) {
    const StarFileChanged changed(IMPORT_FILE_CHANGED);
    refuse_if_star_file_changed(files, names.star_file, survey.star_file_stamp, changed);
    refuse_if_star_file_changed(files, names.data_file, survey.data_file_stamp, changed);
    const bool add = survey.counts.yours_to_add() > 0;
    const bool others = survey.counts.others > 0;
    const std::string others_name = others_file_name(names.star_file);
    ImportWritten written;
    if (!add && !others) {
        return written;
    }
    // NAME.aav is refused (a link, a read-only file) before the star file's backup.
    if (others) {
        files.refuse_as_output(others_name);
    }
    WritingPass pass(files, names, survey);
    const auto write_others = [&](FileWriter* star_out) {
        files.replace_output_file(
            others_name, [&](FileWriter& others_out) { pass.run(star_out, &others_out, written); });
    };
    if (add) {
        rewrite_star_file(files, names.star_file, [&](FileWriter& star_out) {
            if (others) {
                write_others(&star_out);
            } else {
                pass.run(&star_out, nullptr, written);
            }
        });
    } else {
        write_others(nullptr);
    }
    written.star_file_rewritten = add;
    written.others_written = others;
    return written;
}

}  // namespace kq
