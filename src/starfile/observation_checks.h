#pragma once

#include <optional>
#include <string_view>

#include "starfile/star_file_views.h"

namespace kq {

// The checks that find the estimates an observer will want to mend. Pure functions of
// the observation fields as the readers see them (star_file_views.h), shared by the
// screens that list, check or report observations.

// A Julian Date that differs from the one its line's date and U.T. give by more than
// this disagrees with them. The file holds four decimals of a day (0.00005 of rounding
// at most), and one minute is 0.000694 day: a date wrong by a day or a time by two
// minutes always shows, the rounding of the written value never does.
inline constexpr double JULIAN_DATE_TOLERANCE_DAYS = 0.0007;

// The Julian Date that the line's date and U.T. give, computed as an entry computes it.
// "Overflow" (a run-time error) for a hand-edited date beyond any year.
double julian_date_of_date_and_time(const ObservationView& line);

// True when the line's Julian Date disagrees with its date and U.T. (see
// JULIAN_DATE_TOLERANCE_DAYS), a value beyond reading included. A line too short to
// hold a magnitude is no estimate and has nothing to disagree with.
bool julian_date_disagrees(const ObservationView& line);

// True when the line repeats the line before it: the same Julian Date and the same
// magnitude (the fainter-than mark included), as an estimate saved twice gives.
bool repeats_line_before(const ObservationView& line, const ObservationView& before);

// What a repeat is told by: the values of the line's Julian Date and its magnitude.
// None for a line too short to be an estimate or with a value beyond reading, which
// repeats nothing. A reader that goes through many lines keeps the last line's key
// instead of the line.
struct EstimateKey {
    double julian_date = 0;
    float magnitude = 0;
    bool fainter_than = false;

    bool operator==(const EstimateKey&) const = default;
};
std::optional<EstimateKey> estimate_key(const ObservationView& line);

// How a line is marked in a list of observations; a disagreeing date comes first.
enum class ObservationMark { None, DateDisagrees, Repeated };

ObservationMark observation_mark(const ObservationView& line, const ObservationView* before);
// The same, with the key of the line before (none for the first line).
ObservationMark observation_mark(const ObservationView& line, const std::optional<EstimateKey>& key,
                                 const std::optional<EstimateKey>& before);

// The marks of observation lines taken one after another in the file's order, each
// against the line before it (the first against none): the key of the last line is all
// that is kept.
class ObservationMarker {
  public:
    ObservationMark next(const ObservationView& line) {
        const std::optional<EstimateKey> key = estimate_key(line);
        const ObservationMark mark = observation_mark(line, key, before_);
        before_ = key;
        return mark;
    }

  private:
    std::optional<EstimateKey> before_;
};

// The mark's character in a list: "!", "=" or a blank.
char observation_mark_character(ObservationMark mark);

// A line as the readers take it as an observation (FieldReader::next_line): the blanks
// around it dropped, and a line of several fields joined again by its commas without
// the blanks around each. A view into the line, or into `joined` where commas stand.
// (The readers also unquote a quoted field, which no observation line KQ writes holds.)
std::string_view observation_field(std::string_view line, std::string& joined);

}  // namespace kq
