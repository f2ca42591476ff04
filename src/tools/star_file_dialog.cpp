#include "tools/star_file_dialog.h"

#include "app/frame.h"
#include "text/typed_field.h"

namespace kq {

std::string ask_file_name(Console& console, std::string_view prompt) {
    console.set_color(COLOUR_CYAN);
    console.set_cursor(FILE_NAME_ROW, FILE_NAME_COLUMN);
    return read_typed_text(console, prompt);
}

}  // namespace kq
