#include "file_changes.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/run_time_error.h"
#include "starfile/star_file.h"
#include "text/file_field.h"

namespace kq::fuzz {
namespace {

constexpr char CTRL_Z = 26;
const std::string HYPHEN_LINE(62, '-');

bool ends_a_line(std::string_view text) {
    return text.empty() || text.back() == '\n' || text.back() == '\r';
}

// Whole lines: one or more, each ended by CR LF.
bool whole_lines(std::string_view text) {
    return !text.empty() && text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
}

bool appended_whole_lines(std::string_view before, std::string_view after) {
    // A final Ctrl-Z stays last: the lines go in before it.
    std::string_view mark;
    if (!before.empty() && before.back() == CTRL_Z) {
        mark = before.substr(before.size() - 1);
        before.remove_suffix(1);
    }
    if (after.size() < before.size() + mark.size() || after.substr(0, before.size()) != before ||
        after.substr(after.size() - mark.size()) != mark) {
        return false;
    }
    std::string_view added =
        after.substr(before.size(), after.size() - before.size() - mark.size());
    if (!ends_a_line(before)) {
        if (added.substr(0, 2) != "\r\n") {
            return false;  // glued onto a last line that had no line end
        }
        added.remove_prefix(2);
    }
    return whole_lines(added);
}

// The items of a file as Reorder keeps them: every field, split again where Reorder's
// own lines would split it (commas, line ends), quotes and blanks dropped, empty ones
// left out. Items after a Ctrl-Z count as well: they are the observer's data too.
std::vector<std::string> items(std::string text) {
    for (char& ch : text) {
        if (ch == CTRL_Z || ch == ',' || ch == '"' || ch == '\n') {
            ch = '\r';
        }
    }
    std::vector<std::string> found;
    FieldReader reader(std::move(text));
    while (!reader.at_end()) {
        try {
            std::string field = reader.read_field();
            if (!field.empty()) {
                found.push_back(std::move(field));
            }
        } catch (const RunTimeError&) {
            break;  // only blanks remain
        }
    }
    return found;
}

bool same_items_then_more(const std::string& before, const std::string& after) {
    const std::vector<std::string> old_items = items(before);
    const std::vector<std::string> new_items = items(after);
    if (new_items.size() < old_items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < old_items.size(); ++i) {
        if (old_items[i] != new_items[i]) {
            return false;
        }
    }
    return true;
}

// The first fields of a file, as the readers take its header.
std::vector<std::string> header_fields(const std::string& text) {
    std::vector<std::string> fields;
    FieldReader reader(text);
    while (fields.size() < STAR_HEADER_LINES && !reader.at_end()) {
        try {
            fields.push_back(reader.read_field());
        } catch (const RunTimeError&) {
            break;
        }
    }
    return fields;
}

// A header as Make New File writes it (perhaps rewritten since by Reorder, which
// drops the blanks at the ends of its lines), and not the header the file had: a
// Reorder that lost observations keeps the old header and does not pass for one.
bool starts_with_new_header(const std::string& before, const std::string& after) {
    const std::vector<std::string> fields = header_fields(after);
    return fields.size() == STAR_HEADER_LINES && fields[2].rfind("Variable:", 0) == 0 &&
           fields[11] == HYPHEN_LINE &&
           fields[12] == "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks" &&
           fields[13] == "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#" &&
           fields[14] == HYPHEN_LINE && fields != header_fields(before);
}

// Where a line's text lies (1 for the first line), before its line end (CR LF, LF or
// CR); nothing when the text ends before the line begins.
std::optional<std::pair<std::size_t, std::size_t>> line_span(std::string_view text, int number) {
    std::size_t start = 0;
    for (int line = 1;; ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (line == number) {
            if (start == text.size()) {
                return std::nullopt;
            }
            return std::make_pair(start, end);
        }
        if (end == text.size()) {
            return std::nullopt;
        }
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
}

// A header line that holds its label and a number (digits and a point).
struct LabelledNumberLine {
    int number;
    std::string_view label;
};

// The lines replaced by their labels and numbers, every other byte as it was.
bool number_lines_replaced(std::string_view before, std::string_view after,
                           std::initializer_list<LabelledNumberLine> lines) {
    std::size_t old_from = 0;
    std::size_t new_from = 0;
    for (const LabelledNumberLine& expected : lines) {
        const auto old_line = line_span(before, expected.number);
        const auto new_line = line_span(after, expected.number);
        if (!old_line || !new_line ||
            before.substr(old_from, old_line->first - old_from) !=
                after.substr(new_from, new_line->first - new_from)) {
            return false;
        }
        const std::string_view line =
            after.substr(new_line->first, new_line->second - new_line->first);
        if (line.size() <= expected.label.size() || !line.starts_with(expected.label) ||
            line.find_first_not_of("0123456789.", expected.label.size()) !=
                std::string_view::npos) {
            return false;
        }
        old_from = old_line->second;
        new_from = new_line->second;
    }
    return before.substr(old_from) == after.substr(new_from);
}

// Find Period's "W": header line 6 replaced by "Period  : " and a period; Times of
// Minima's "U": lines 5 and 6 by the new epoch and period.
bool elements_replaced(std::string_view before, std::string_view after) {
    return number_lines_replaced(before, after, {{6, "Period  : "}}) ||
           number_lines_replaced(before, after, {{5, "Epoch   : "}, {6, "Period  : "}});
}

using Items = std::vector<std::string>;

bool one_replaced(const Items& before, const Items& after) {
    if (before.size() != after.size()) {
        return false;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        differing += before[i] != after[i];
    }
    return differing <= 1;
}

// `inner` stands in `outer` in its order, other items between.
bool is_subsequence(const Items& inner, const Items& outer) {
    std::size_t at = 0;
    for (const std::string& item : outer) {
        if (at < inner.size() && inner[at] == item) {
            ++at;
        }
    }
    return at == inner.size();
}

bool same_items_in_another_order(Items before, Items after) {
    std::ranges::sort(before);
    std::ranges::sort(after);
    return before == after;
}

}  // namespace

bool mended_from_backup(const std::string& backup, const std::string& after) {
    // Compared item by item, as Reorder keeps them, so that a Reorder or an Update File
    // after the mend passes too.
    const auto header_end = line_span(backup, STAR_HEADER_LINES);
    if (!header_end) {
        return false;
    }
    const std::size_t header = items(backup.substr(0, header_end->second)).size();
    Items old_items = items(backup);
    Items new_items = items(after);
    if (new_items.size() < header ||
        !std::equal(old_items.begin(), old_items.begin() + static_cast<long>(header),
                    new_items.begin())) {
        return false;
    }
    old_items.erase(old_items.begin(), old_items.begin() + static_cast<long>(header));
    new_items.erase(new_items.begin(), new_items.begin() + static_cast<long>(header));
    const bool one_taken_out =
        new_items.size() + 1 == old_items.size() && is_subsequence(new_items, old_items);
    return one_replaced(old_items, new_items) || one_taken_out ||
           is_subsequence(old_items, new_items) ||
           same_items_in_another_order(old_items, new_items);
}

std::optional<std::string> unexpected_star_file_change(const std::string& before,
                                                       const std::string& after, bool replaced,
                                                       const std::string* backup) {
    if (after == before) {
        return std::nullopt;
    }
    if (!replaced) {
        if (appended_whole_lines(before, after)) {
            return std::nullopt;
        }
        return "changed in place other than by whole lines appended at its end";
    }
    if (same_items_then_more(before, after) || starts_with_new_header(before, after) ||
        elements_replaced(before, after) ||
        (backup != nullptr && mended_from_backup(*backup, after))) {
        return std::nullopt;
    }
    return "replaced by a file that lost or changed some of its items";
}

}  // namespace kq::fuzz
