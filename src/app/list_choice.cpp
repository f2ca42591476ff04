#include "app/list_choice.h"

#include <algorithm>
#include <cctype>

#include "text/characters.h"

namespace kq {
namespace {

// More digits than any list holds items: read no further, so that no number overflows.
constexpr std::size_t MAX_NUMBER_DIGITS = 9;

}  // namespace

std::optional<ListChoice> list_choice_of(std::string_view typed, std::string_view letters,
                                         std::size_t count) {
    const std::string_view text = without_outer_blanks(typed);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.size() == 1) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (std::isalpha(static_cast<unsigned char>(letter)) &&
            letters.find(letter) != std::string_view::npos) {
            return ListChoice{0, letter};
        }
    }
    if (text.size() > MAX_NUMBER_DIGITS ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::size_t number = std::stoul(std::string(text));
    if (number < 1 || number > count) {
        return std::nullopt;
    }
    return ListChoice{number, 0};
}

std::string right_aligned(std::string text, std::size_t width) {
    text.insert(0, text.size() < width ? width - text.size() : 0, ' ');
    return text;
}

}  // namespace kq
