#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "starfile/star_file_layout.h"

namespace kq {

class FieldReader;

// A star file: a header of exactly STAR_HEADER_LINES lines, then one fixed-column
// observation line per estimate. Every reader takes the header by counting lines and
// the observations by character columns (star_file_layout.h), so both layouts are
// exact to the byte.
inline constexpr const char* STAR_FILE_EXTENSION = ".var";

// A star's times of minima (Times of Minima writes them): the star file's base name
// with this extension.
inline constexpr const char* MINIMA_FILE_EXTENSION = ".min";

// Other observers' estimates of a star (an import writes them, the light curve draws
// them): the star file's base name with this extension.
inline constexpr const char* OTHERS_FILE_EXTENSION = ".aav";

// A file beside a star file: NAME.var's base name with another extension (the extension
// appended to a name without ".var").
std::string beside_star_file(const std::string& star_file_name, std::string_view extension);
inline std::string others_file_name(const std::string& star_file_name) {
    return beside_star_file(star_file_name, OTHERS_FILE_EXTENSION);
}

// Longest base name of a star file (the extension is appended to it).
inline constexpr std::size_t STAR_FILE_BASE_NAME_MAX = 8;

// A typed star file name is at most 8 characters long; longer answers are asked again.
inline bool fits_star_file_name(const std::string& base_name) {
    return base_name.size() <= STAR_FILE_BASE_NAME_MAX;
}

// The file name of a star file: the typed base name with ".var" appended, as typed
// otherwise (a name typed with ".var" gets a second one).
inline std::string star_file_name(const std::string& base_name) {
    return base_name + STAR_FILE_EXTENSION;
}
// The longest designation and star name that keep header line 3 one line: longer ones
// would pass the column of the next value and push the header out of step.
inline constexpr std::size_t DESIGNATION_MAX =
    header_column::STAR_NAME.first - header_column::DESIGNATION.first;
inline constexpr std::size_t STAR_NAME_MAX = header_column::STAR_NAME.length;

inline constexpr std::size_t REMARKS_CODE_WIDTH = observation_column::REMARKS_CODE.length;
inline constexpr std::size_t REMARKS_WIDTH = observation_column::REMARKS.length;

// The texts of a star file's header, all kept exactly as typed (epoch, period and the
// magnitudes are texts, not numbers).
struct StarHeader {
    std::string association;  // from the observer profile
    std::string designation;
    std::string star_name;
    std::string star_code;
    std::string star_type;
    std::string epoch;
    std::string period;
    std::string magnitude_max;
    std::string magnitude_min;
    std::string chart;
    std::string observer_name;  // from the observer profile
};

// One visual estimate. Magnitudes are single precision; the Julian Date is double.
struct Observation {
    float day = 0;
    float month = 0;
    float year = 0;
    float hour = 0;
    float minute = 0;
    double jd = 0;
    float comparison_brighter = 0;
    float comparison_fainter = 0;
    float magnitude = 0;  // for a fainter-than estimate, the limit typed after "<"
    bool fainter_than = false;
    std::string remarks_code;  // written cut or blank-padded to REMARKS_CODE_WIDTH
    std::string remarks;       // written cut or blank-padded to REMARKS_WIDTH
};

// The header lines, without line ends. Line 3 is laid out by column moves, so a
// designation or star name longer than its room gives more than STAR_HEADER_LINES
// lines; the entry screen keeps them short.
std::vector<std::string> star_header_lines(const StarHeader& header);
// The header as it stands in the file: every line ended by CR LF.
std::string star_header_text(const StarHeader& header);

// The observation line of OBSERVATION_LINE_LENGTH characters, without its line end
// (longer where a number is too wide for its column and writes its "%" form). Laid out
// at the columns directly, each number written as its template field writes it; a
// number that does not fit its column, or cannot be written ("Overflow"), takes the
// template's way. The bytes are format_observation_line_by_template's, always.
std::string format_observation_line(const Observation& observation);
// The same line into `line`, whose room is kept from one line to the next.
void format_observation_line_into(const Observation& observation, std::string& line);
// The line through its template, the general rule of every template: the one measure of
// format_observation_line.
std::string format_observation_line_by_template(const Observation& observation);
// The template that writes it: the forms of the values at their columns.
std::string observation_template(const Observation& observation);

// A text cut or blank-padded to exactly `width` characters.
std::string fit_text(std::string_view text, std::size_t width);

// True for a field that is one of the header's rules (the lines of hyphens above and
// below the column titles).
bool is_header_rule(std::string_view field);

// Reads the header's fields and leaves the reader at the first observation field
// ("Input past end of file" when the file holds fewer fields).
void skip_star_header(FieldReader& reader);

}  // namespace kq
