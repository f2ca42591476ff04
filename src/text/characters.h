#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// The characters of a text from a 1-based position on: `count` of them, fewer where the
// text ends earlier, none where it ends before `first`. Every reader cuts the fields of
// a star file at its fixed columns this way (inline: every view of every observation).
inline std::string_view characters(std::string_view text, std::size_t first, std::size_t count) {
    if (first < 1 || first > text.size()) {
        return {};
    }
    return text.substr(first - 1, count);
}

// The text without the blanks at its end.
std::string_view without_trailing_blanks(std::string_view text);

// The text without the blanks at either end.
std::string_view without_outer_blanks(std::string_view text);

// A count and its noun, the noun plural but for one: "1 line", "1234 lines".
std::string counted(std::uint64_t count, std::string_view noun);

// The text with every blank taken out ("Z Y " gives "ZY").
std::string without_blanks(std::string_view text);

}  // namespace kq
