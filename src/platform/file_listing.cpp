#include "platform/file_listing.h"

#include <unistd.h>

#include <climits>

namespace kq {
namespace {

constexpr int NAME_COLUMN_WIDTH = 16;
constexpr int NAMES_PER_ROW = TEXT_COLUMNS / NAME_COLUMN_WIDTH;

std::string current_folder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

}  // namespace

void list_files(Console& console, FileSystem& files, const std::string& pattern) {
    const auto names = files.list_files(pattern);
    console.print_line(current_folder());
    int in_row = 0;  // name columns used on the current row
    for (const auto& name : names) {
        // A long name takes as many columns as it needs, with at least one blank after it.
        const int columns = static_cast<int>(name.size()) / NAME_COLUMN_WIDTH + 1;
        if (in_row > 0 && in_row + columns > NAMES_PER_ROW) {
            console.end_line();
            in_row = 0;
        }
        std::string cell = name;
        cell.resize(static_cast<std::size_t>(columns * NAME_COLUMN_WIDTH), ' ');
        console.print_text(cell);
        in_row += columns;
        if (in_row >= NAMES_PER_ROW) {
            console.end_line();
            in_row = 0;
        }
    }
    if (in_row != 0) {
        console.end_line();
    }
    console.print_line(" " + std::to_string(files.free_bytes()) + " Bytes free");
}

}  // namespace kq
