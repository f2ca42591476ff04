#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.h"

namespace kq {

// Where the screens ask for a star file: row 9, column 5.
inline constexpr int FILE_NAME_ROW = 9;
inline constexpr int FILE_NAME_COLUMN = 5;

// How a screen asks for its star file. Most screens type the question at column 5
// ("File Name? "); a form prints its label there and asks at the answer column. The
// texts are the screens' own literals, which outlive the prompt.
struct StarFilePrompt {
    // The question typed at column 5: ask_star_file(console, {"File Name"}).
    StarFilePrompt(std::string_view question_in) : question(question_in) {}
    // The label at column 5, "? " at the answer column.
    static StarFilePrompt labelled(std::string_view label_in, int answer_column_in) {
        StarFilePrompt prompt("");
        prompt.label = label_in;
        prompt.answer_column = answer_column_in;
        return prompt;
    }
    // With a step before every question (a screen that writes its title again).
    StarFilePrompt then_each(std::function<void()> step) && {
        before_each = std::move(step);
        return std::move(*this);
    }

    std::string_view question;  // given to the typed field, "? " follows
    std::string_view label;     // printed at column 5 before each question when not empty
    int answer_column = FILE_NAME_COLUMN;
    std::function<void()> before_each = [] {};
};

// Asks in colour 3 at the file name row until the answer fits a star file name; before
// each question the row is cleared from the answer column to the frame's edge, so a
// longer name asked again stands alone in its place. Gives the star file's name, ".var"
// added.
std::string ask_star_file(Console& console, const StarFilePrompt& prompt);

}  // namespace kq
