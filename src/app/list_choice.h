#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// What the typed question under a numbered list was answered: an item's number (from 1)
// or one of the list's letters, in upper case.
struct ListChoice {
    std::size_t number = 0;
    char letter = 0;
};

// The typed answer, blanks around it dropped, read as one of `letters` (given in upper
// case, typed in either) or as a number from 1 to `count`; nothing for anything else.
std::optional<ListChoice> list_choice_of(std::string_view typed, std::string_view letters,
                                         std::size_t count);

// A list's item number, right-aligned in `width` cells.
std::string right_aligned(std::string text, std::size_t width);

}  // namespace kq
