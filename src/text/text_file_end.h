#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace kq {

// How a text file ends. Its text ends at the physical end or at the first Ctrl-Z (the
// DOS end mark); what stands after the mark is read by no one.
struct TextFileEnd {
    std::uint64_t text_size = 0;     // the bytes before the first Ctrl-Z
    bool ends_with_line_end = true;  // the text is empty or ends in CR or LF
    std::string mark_tail;           // the first Ctrl-Z and everything after it
    // After the mark stands more than blanks, line ends and further marks: text that
    // every reader skips, and that a rewrite or an append would bury for good.
    bool text_after_mark = false;
};

TextFileEnd inspect_text_file_end(FileSystem& files, const std::string& name);

// Raises "Bad file mode" for an existing file with text after its end mark, which a
// rewrite would lose and an append would bury.
void refuse_text_after_end_mark(FileSystem& files, const std::string& name);

}  // namespace kq
