#pragma once

#include <string>

#include "app/field.h"
#include "app/session.h"
#include "app/star_file_prompt.h"
#include "platform/console.h"
#include "starfile/star_file.h"

namespace kq {

// What the continue menu of Update File decided for the next observation.
enum class ContinueMode {
    AskDate = 0,            // the date is asked
    SameStarSameDate = 1,   // the file and the date stay
    OtherStarSameDate = 2,  // the file name is asked, the date stays
};

// The entry values of Update File. They live for the whole run and keep their last
// contents between observations and between visits from the main menu.
struct UpdateFileState {
    std::string file_name;  // with ".var"
    ContinueMode continue_mode = ContinueMode::AskDate;
    float year = 0;
    float month = 0;
    float day = 0;
    float ut = 0;                // hhmm as typed
    std::string magnitude_text;  // as typed, "<" first for a fainter-than estimate
    float magnitude = 0;
    bool fainter_than = false;
    float comparison_brighter = 0;
    float comparison_fainter = 0;
    std::string remarks_code;  // REMARKS_CODE_WIDTH characters once prepared
    std::string remarks;       // REMARKS_WIDTH characters once prepared
};

// The echoes that replace a typed answer at its place, each covering what a longer
// typing left: the U.T. " hhmm", the magnitude as the value of its whole text ("<12.8"
// shows 0.0), a comparison star's magnitude, the remarks code and the remarks.
std::string ut_echo(const Answer& answer);
std::string magnitude_echo(const Answer& answer);
std::string comparison_echo(const Answer& answer);
std::string remarks_code_echo(const Answer& answer);
std::string remarks_echo(const Answer& answer);

// The entry screen's questions, top to bottom, shared by Update File and by the redraw
// after the remarks-code table. The labels keep the blanks the screen has always
// painted after them.
namespace entry_field {
inline constexpr Field FILE_NAME = STAR_FILE_FIELD;
// The date: three numbers on one row, each blanked to the frame's edge before it.
inline constexpr Field YEAR{.row = 11,
                            .label = "Date [yyyy/mm/dd]",
                            .label_width = 18,
                            .column = 25,
                            .reading = Reading::Number};
inline constexpr Field MONTH{.row = 11, .column = 32, .reading = Reading::Number};
inline constexpr Field DAY{.row = 11, .column = 37, .reading = Reading::Number};
// The date's echo: the three numbers from column 34 after nine blanks, up to column 49
// with the blanks after them.
inline constexpr Field DATE_ECHO{.row = 11, .column = 25, .erase_through = 49};
// A value of the estimate: its label padded to its width, the answer's column, the echo.
constexpr Field estimate_value(int row, std::string_view label, int label_width, int column,
                               Echo echo, Reading reading = Reading::Number) {
    return Field{.row = row,
                 .label = label,
                 .label_width = label_width,
                 .column = column,
                 .reading = reading,
                 .echo = echo};
}
inline constexpr Field UT = estimate_value(12, "U.T.       [hhmm]", 27, 34, ut_echo);
inline constexpr Field MAGNITUDE =
    estimate_value(13, "Magnitude  [mm.m]", 27, 35, magnitude_echo, Reading::Text);
inline constexpr Field BRIGHTER =
    estimate_value(14, "Comp. Star Brighter [mm.m]", 38, 35, comparison_echo);
inline constexpr Field FAINTER =
    estimate_value(15, "Comp. Star Fainter  [mm.m]", 38, 35, comparison_echo);
inline constexpr Field REMARKS_CODE{
    .row = 16, .label = "Remarks Code", .column = 35, .echo = remarks_code_echo};
inline constexpr Field REMARKS{.row = 17, .label = "Remarks", .column = 35, .echo = remarks_echo};
inline constexpr Field CODE_HINT{.row = 18, .label = "press \\ for Abbreviation Code for Comments"};
// An estimate far outside the magnitudes of the star file's header is kept only when the
// observer says so; the question stands in the rows the continue menu takes later.
inline constexpr Field OUTSIDE_HEADER_RANGE =
    key_question(22, "Outside the range of the header: keep it ? [Y/N]", "YN")
        .erasing_through(THROUGH_LABEL);
inline constexpr std::string_view REMARKS_CUT = "Remarks cut to 20 characters";
}  // namespace entry_field

// The clock's U.T. date, in days since 1 January 1970, for the check that no estimate
// lies in the future.
std::int64_t today_days_since_epoch(const Session& session);

// The magnitudes of the header's lines 7 and 8 as written, for the range question; none
// for a file that ends before its header does.
struct HeaderRange {
    std::string max;
    std::string min;
};
HeaderRange read_header_range(FileSystem& files, const std::string& file_name);

// Asks whether a magnitude outside the header's range is kept, and takes the question off
// its row again; true when it is kept.
bool keep_outside_header_range(Console& console);

// The typed code, remarks and magnitude made into the values the line holds: the code and
// the remarks fitted to their widths, the magnitude and its "<" from its text.
void prepare_estimate(UpdateFileState& entry, const std::string& code, const std::string& remarks);

// The observation line's values from a prepared entry, the Julian Date computed from the
// date and U.T.
Observation observation_of_entry(const UpdateFileState& entry);

// Frame, banner and the green title "UPDATE FILE:"; leaves colour 2.
void draw_update_file_title(Console& console);

// The date's echo once its three numbers are taken: " 2024 / 5 / 3 " from column 34.
void draw_date_echo(Console& console, const UpdateFileState& entry);

// The entry screen drawn again from the values typed so far, up to the remarks code
// just chosen at the table (the hint line is not drawn again); leaves colour 3.
void redraw_entry_screen(Console& console, const UpdateFileState& entry,
                         const std::string& remarks_code);

}  // namespace kq
