#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kq {

// Appends one line and its CR LF to a file (created when missing), whole or not at all:
// when a write or the close fails (a full disk), the file is cut back to its former
// length, or removed when this call created it, and the error goes on to the caller.
void append_whole_line(FileSystem& files, const std::string& name, std::string_view line);

}  // namespace kq
