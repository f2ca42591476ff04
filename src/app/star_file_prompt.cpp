#include "app/star_file_prompt.h"

#include "app/frame.h"
#include "app/retry_point.h"
#include "starfile/star_file.h"
#include "text/typed_field.h"

namespace kq {

std::string ask_star_file(Console& console, const StarFilePrompt& prompt) {
    for (;;) {
        prompt.before_each();
        console.set_color(COLOUR_CYAN);
        if (!prompt.label.empty()) {
            console.print_at(FILE_NAME_ROW, FILE_NAME_COLUMN, prompt.label);
        }
        blank_old_answer(console, FILE_NAME_ROW, prompt.answer_column);
        const std::string name = read_typed_text(console, prompt.question);
        if (fits_star_file_name(name)) {
            return star_file_name(name);
        }
    }
}

}  // namespace kq
