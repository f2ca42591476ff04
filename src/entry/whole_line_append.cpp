#include "entry/whole_line_append.h"

#include "platform/run_time_error.h"
#include "text/text_file_end.h"

namespace kq {
namespace {

// Takes back what a failed append may have left: the file cut back to its text, and
// its end mark written after it again. This runs while another error is on its way;
// should the clean-up fail too, that first error is the one to report.
void undo_append(FileSystem& files, const std::string& name, bool existed,
                 const TextFileEnd& former_end) {
    try {
        if (!existed) {
            if (files.exists(name)) {
                files.delete_file(name);
            }
            return;
        }
        files.truncate(name, former_end.text_size);
        if (!former_end.mark_tail.empty()) {
            auto writer = files.open_writer(name, WriteMode::Append);
            writer->write(former_end.mark_tail);
            writer->close();
        }
    } catch (const RunTimeError&) {
        // Nothing more can be done here; the caller gets the error that caused the undo.
    }
}

}  // namespace

void append_whole_line(FileSystem& files, const std::string& name, std::string_view line) {
    const bool existed = files.exists(name);
    const TextFileEnd end = existed ? inspect_text_file_end(files, name) : TextFileEnd{};
    if (end.text_after_mark) {
        throw RunTimeError("Bad file mode");
    }
    // A last line without its line end gets one first, so that the new line stands on
    // a line of its own; an end mark stays after the new line.
    std::string text = end.ends_with_line_end ? "" : "\r\n";
    text += line;
    text += "\r\n";
    text += end.mark_tail;
    auto writer = files.open_writer(name, WriteMode::Append);
    try {
        if (!end.mark_tail.empty()) {
            files.truncate(name, end.text_size);
        }
        writer->write(text);
        writer->close();
    } catch (const RunTimeError&) {
        writer.reset();
        undo_append(files, name, existed, end);
        throw;
    }
}

}  // namespace kq
