#include "starfile/whole_line_append.h"

#include "platform/run_time_error.h"

namespace kq {
namespace {

// Takes back what a failed append may have left. This runs while another error is on
// its way; should the clean-up fail too, that first error is the one to report.
void undo_append(FileSystem& files, const std::string& name, bool existed,
                 std::uint64_t former_size) {
    try {
        if (existed) {
            files.truncate(name, former_size);
        } else if (files.exists(name)) {
            files.delete_file(name);
        }
    } catch (const RunTimeError&) {
        // Nothing more can be done here; the caller gets the error that caused the undo.
    }
}

}  // namespace

void append_whole_line(FileSystem& files, const std::string& name, std::string_view line) {
    const bool existed = files.exists(name);
    const std::uint64_t former_size = existed ? files.file_size(name) : 0;
    auto writer = files.open_writer(name, WriteMode::Append);
    try {
        writer->write_line(line);
        writer->close();
    } catch (const RunTimeError&) {
        writer.reset();
        undo_append(files, name, existed, former_size);
        throw;
    }
}

}  // namespace kq
