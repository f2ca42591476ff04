#pragma once

#include <array>
#include <string>

#include "entry/entry_screen.h"
#include "platform/console.h"

namespace kq {

// One letter of the remarks codes and what it means. The table is for display only:
// a code is stored as typed, whatever its letters.
struct RemarkCode {
    char letter;
    const char* meaning;
};

// The 21 codes in the order shown; C, D, E, Q and X are not among them.
inline constexpr std::array<RemarkCode, 21> REMARK_CODES = {{
    {'A', "AAVSO Variable Star Atlas used to make observtaions"},
    {'B', "Sky is bright; light pollution; twilight"},
    {'F', "Unconventional method (out of focus, visual photometer, etc.)"},
    {'G', "Non-AAVSO Chart used containing Guide Star Catalog magn. sequence"},
    {'H', "haze, mist, fog"},
    {'I', "identification of star is uncertain"},
    {'J', "Non-AAVSO Chart used containing Hipparcos magn. sequence"},
    {'K', "Non-AAVSO Chart used"},
    {'L', "low in sky, near horizon, trees, obstruction"},
    {'M', "Moon is present or interferes"},
    {'N', "angle, position angle"},
    {'O', "other"},
    {'P', "Step magnitude"},
    {'R', "Color comment"},
    {'S', "Comparison sequence comment or problem; extrapolation"},
    {'T', "Non-AAVSO chart used containing Tycho magn. sequence"},
    {'U', "clouds"},
    {'V', "star is faint, glimpse, near limit"},
    {'W', "Weather (includes wind), poor seeing in general"},
    {'Y', "Activity in star - outburst, fading, flare, unusual behavior"},
    {'Z', "possible erroneous, doubtful"},
}};

// The line of the table for one code: letter, " = ", meaning.
std::string remark_code_line(const RemarkCode& code);

// Shows the table on a cleared screen, asks the remarks code under it (an empty answer
// is one blank), draws the Update File screen again from the entry typed so far and
// returns the code as typed.
std::string remarks_code_screen(Console& console, const UpdateFileState& entry);

}  // namespace kq
