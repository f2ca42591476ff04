#include "text/line_placement.h"

#include <algorithm>
#include <string_view>

namespace kq {

namespace {

void put_blanks(LineOutput& out, int count) {
    constexpr std::string_view BLANKS = "                                ";
    while (count > 0) {
        const int run = std::min(count, static_cast<int>(BLANKS.size()));
        out.put(BLANKS.substr(0, static_cast<std::size_t>(run)));
        count -= run;
    }
}

}  // namespace

void move_to_next_zone(LineOutput& out) {
    // Between 1 and 14 blanks: an item never starts right where the last one ended.
    put_blanks(out, PRINT_ZONE_WIDTH - out.line_length() % PRINT_ZONE_WIDTH);
}

void move_to_column(LineOutput& out, int column) {
    const int target = column > 1 ? column - 1 : 0;  // characters before the column
    const int length = out.line_length();
    if (length <= target) {
        put_blanks(out, target - length);
        return;
    }
    out.end_line();
    put_blanks(out, target);
}

}  // namespace kq
