#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kq {

// Appends one line and its CR LF to a file (created when missing), whole or not at all:
// when a write or the close fails (a full disk), the file is cut back to its former
// length, or removed when this call created it, and the error goes on to the caller.
// The line goes after the file's text: a last line without a line end is ended first,
// and a final Ctrl-Z end mark stays last. A file with text after its end mark is
// refused ("Bad file mode"): the new line would be as hidden as that text.
void append_whole_line(FileSystem& files, const std::string& name, std::string_view line);

}  // namespace kq
