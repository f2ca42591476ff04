#pragma once

#include <string>

#include "app/star_file_prompt.h"
#include "platform/console.h"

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

// The rows and columns of the entry screen, shared by Update File and by the redraw
// after the remarks-code table.
inline constexpr int ENTRY_LABEL_COLUMN = 5;
inline constexpr int ENTRY_ANSWER_COLUMN = 35;
inline constexpr int DATE_ROW = 11;
inline constexpr int DATE_ECHO_COLUMN = 25;
inline constexpr int UT_ROW = 12;
inline constexpr int UT_COLUMN = 34;
inline constexpr int MAGNITUDE_ROW = 13;
inline constexpr int BRIGHTER_ROW = 14;
inline constexpr int FAINTER_ROW = 15;
inline constexpr int REMARKS_CODE_ROW = 16;
inline constexpr int REMARKS_ROW = 17;
inline constexpr int HINT_ROW = 18;

inline constexpr const char* DATE_LABEL = "Date [yyyy/mm/dd] ";
inline constexpr const char* UT_LABEL = "U.T.       [hhmm]          ";
inline constexpr const char* MAGNITUDE_LABEL = "Magnitude  [mm.m]          ";
inline constexpr const char* BRIGHTER_LABEL = "Comp. Star Brighter [mm.m]            ";
inline constexpr const char* FAINTER_LABEL = "Comp. Star Fainter  [mm.m]            ";
inline constexpr const char* REMARKS_CODE_LABEL = "Remarks Code";

// Frame, banner and the green title "UPDATE FILE:"; leaves colour 2.
void draw_update_file_title(Console& console);

// The echoes that replace a typed answer at its place.
void draw_date_echo(Console& console, const UpdateFileState& entry);
void draw_ut_echo(Console& console, float ut);
// The magnitude echo shows the value of the whole text: "<12.8" shows 0.0.
void draw_magnitude_echo(Console& console, const std::string& magnitude_text);
void draw_comparison_echo(Console& console, int row, float magnitude);

// The entry screen drawn again from the values typed so far, up to the remarks code
// just chosen at the table (the hint line is not drawn again); leaves colour 3.
void redraw_entry_screen(Console& console, const UpdateFileState& entry,
                         const std::string& remarks_code);

}  // namespace kq
