#include "app/observer_profile.h"

#include <array>

#include "app/error_screen.h"
#include "app/frame.h"
#include "app/session.h"
#include "text/file_field.h"
#include "text/typed_field.h"

namespace kq {
namespace {

struct ProfileLine {
    std::string ObserverProfile::*field;
    const char* label;
};

// The nine lines of the file, in their order, with the labels of the rewrite screen.
constexpr std::array<ProfileLine, 9> PROFILE_LINES = {{
    {&ObserverProfile::association, "Association         : "},
    {&ObserverProfile::observer_name, "Observer Name       : "},
    {&ObserverProfile::street, "Street              : "},
    {&ObserverProfile::city, "City                : "},
    {&ObserverProfile::state, "State               : "},
    {&ObserverProfile::country, "Country             : "},
    {&ObserverProfile::zip_code, "Zip Code            : "},
    {&ObserverProfile::aavso_code, "Observer AAVSO Code : "},
    {&ObserverProfile::instruments, "Instrument(s)       : "},
}};

constexpr int FIRST_FIELD_ROW = 8;

ObserverProfile ask_profile(Console& console) {
    draw_frame(console);
    console.set_color(COLOUR_GREEN);
    console.print_at(6, 5, "REWRITE OBSERVER.DAT FILE");
    console.set_color(COLOUR_CYAN);
    ObserverProfile typed;
    int row = FIRST_FIELD_ROW;
    for (const auto& line : PROFILE_LINES) {
        console.set_cursor(row++, 5);
        typed.*line.field = read_typed_text(console, line.label);
    }
    return typed;
}

std::string profile_file_content(const ObserverProfile& profile) {
    std::string content;
    for (const auto& line : PROFILE_LINES) {
        content += profile.*line.field;
        content += "\r\n";
    }
    return content;
}

}  // namespace

ObserverProfile load_profile(FileSystem& files) {
    FieldReader reader(files.open_reader(OBSERVER_FILE_NAME));
    ObserverProfile profile;
    for (const auto& line : PROFILE_LINES) {
        profile.*line.field = reader.read_field();
    }
    return profile;
}

void rewrite_profile(Session& session) {
    Console& console = session.console;
    for (;;) {
        const ObserverProfile typed = ask_profile(console);
        console.set_color(COLOUR_RED);
        console.print_at(21, 5, "Is data OK ? [Y/N]");
        console.set_color(COLOUR_CYAN);
        if (wait_for_letter(console, "YN") == 'Y') {
            // The profile in memory stays as loaded; the new file counts from the next start.
            session.files.replace_file(OBSERVER_FILE_NAME, profile_file_content(typed));
            return;
        }
    }
}

}  // namespace kq
