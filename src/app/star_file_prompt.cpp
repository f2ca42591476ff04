#include "app/star_file_prompt.h"

#include "app/frame.h"
#include "app/retry_point.h"
#include "starfile/star_file.h"
#include "text/typed_field.h"

namespace kq {

std::string ask_star_file(Console& console, std::string_view prompt,
                          const std::function<void()>& before_each) {
    for (;;) {
        before_each();
        console.set_color(COLOUR_CYAN);
        blank_old_answer(console, FILE_NAME_ROW, FILE_NAME_COLUMN);
        const std::string name = read_typed_text(console, prompt);
        if (fits_star_file_name(name)) {
            return star_file_name(name);
        }
    }
}

}  // namespace kq
