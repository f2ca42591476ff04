#include "entry/remarks_codes.h"

#include "app/frame.h"
#include "text/typed_field.h"

namespace kq {
namespace {

constexpr int FIRST_TABLE_ROW = 2;
constexpr int TABLE_COLUMN = 5;
constexpr int QUESTION_ROW = 24;

}  // namespace

std::string remark_code_line(const RemarkCode& code) {
    return std::string(1, code.letter) + " = " + code.meaning;
}

std::string remarks_code_screen(Console& console, const UpdateFileState& entry) {
    console.clear_screen();
    console.set_color(COLOUR_CYAN);
    int row = FIRST_TABLE_ROW;
    for (const auto& code : REMARK_CODES) {
        console.print_at(row++, TABLE_COLUMN, remark_code_line(code));
    }
    console.print_at(QUESTION_ROW, TABLE_COLUMN, REMARKS_CODE_LABEL);
    console.set_cursor(QUESTION_ROW, ENTRY_ANSWER_COLUMN);
    std::string code = read_typed_text(console, "");
    if (code.empty()) {
        code.assign(1, ' ');
    }
    redraw_entry_screen(console, entry, code);
    return code;
}

}  // namespace kq
