#pragma once

#include <string>

#include "platform/console.h"
#include "platform/files.h"

namespace kq {

// From the cursor: the current folder, the names matching the pattern several per row,
// then the free space and "Bytes free". No match raises "File not found".
void list_files(Console& console, FileSystem& files, const std::string& pattern);

}  // namespace kq
