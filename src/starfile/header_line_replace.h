#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "starfile/star_file_layout.h"

namespace kq {

// Replaces one header line of a star file by a new text, in the file itself and through
// the file system's replace (the old file stays whole until the new one is complete):
// every other byte as it was, the line's own end too (CR LF, LF or CR), the bytes after
// a Ctrl-Z included. The file is copied block by block, never held whole. Raises "Input
// past end of file" when the file ends before that line begins.
void replace_header_line(FileSystem& files, const std::string& file_name, HeaderLine line,
                         std::string_view text);

}  // namespace kq
