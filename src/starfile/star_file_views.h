#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "starfile/star_file_layout.h"
#include "text/file_field.h"

namespace kq {

// The header of a star file as the readers take it: its 15 fields, read by the field
// rule (blanks around each line dropped), and the values cut from them.
class HeaderView {
  public:
    // Reads exactly the 15 header fields and leaves the reader at the first observation
    // field ("Input past end of file" when the file holds fewer).
    static HeaderView read(FieldReader& reader);
    // The same for a file that may end before its header does: nothing then.
    static std::optional<HeaderView> read_if_whole(FieldReader& reader);

    std::string_view line(HeaderLine line) const;

    std::string_view variable_line() const { return line(HeaderLine::Variable); }
    std::string_view variable_caption() const;
    std::string_view designation() const;
    std::string_view star_code() const;
    // The values of line 3 in all the room they are written in: the designation up to
    // the star name's column, the star name up to the code's, the code to the line's end.
    std::string_view whole_designation() const;
    std::string_view star_name() const;
    std::string_view whole_star_code() const;
    std::string_view epoch_text() const;
    std::string_view period_text() const;
    // The last four characters of their lines.
    std::string_view magnitude_max_text() const;
    std::string_view magnitude_min_text() const;
    std::string_view chart() const;
    std::string_view whole_chart() const;  // to the line's end

  private:
    std::array<std::string, STAR_HEADER_LINES> lines_;
};

// Raises "No header in the star file" for a header without the rules of a star file's
// (its 12th and 15th lines of hyphens): a file that is none of KQ's.
void refuse_unless_star_header(const HeaderView& header);

// One observation field of a star file, looked at in place: the texts at its columns,
// fewer characters where the field ends early (the field rule drops its trailing
// blanks). Holds no copy: it lasts as long as the text it looks at.
class ObservationView {
  public:
    explicit ObservationView(std::string_view field) : field_(field) {}

    std::string_view field() const { return field_; }

    std::string_view day_text() const { return observation_column::DAY.of(field_); }
    std::string_view month_text() const { return observation_column::MONTH.of(field_); }
    std::string_view year_text() const { return observation_column::YEAR.of(field_); }
    std::string_view hour_text() const { return observation_column::HOUR.of(field_); }
    std::string_view minute_text() const { return observation_column::MINUTE.of(field_); }
    // The Julian Date with the blank after it, as the export and the report copy it.
    std::string_view julian_date_text() const;
    double julian_date() const;
    std::string_view comparison_brighter_text() const;
    std::string_view comparison_fainter_text() const;
    // A comparison star without its decimal point: 10.5 gives 105, 9.5 gives " 95".
    std::string comparison_brighter_digits() const;
    std::string comparison_fainter_digits() const;
    bool fainter_than() const { return fainter_than_mark() == "<"; }
    std::string_view fainter_than_mark() const {
        return observation_column::FAINTER_THAN.of(field_);
    }
    std::string_view magnitude_text() const { return observation_column::MAGNITUDE.of(field_); }
    float magnitude() const;
    // The fainter-than mark and the magnitude together: "<12.8" reads as 0.
    std::string_view marked_magnitude_text() const;
    // False for a field that ends before the magnitude (an empty or short line).
    bool reaches_magnitude() const { return field_.size() >= observation_column::MAGNITUDE.first; }
    std::string_view remarks_code_text() const;
    // The remarks from their column on, at most 30 characters (a hand-edited line may
    // hold more than the 20 the program writes).
    std::string_view remarks_text() const;

  private:
    std::string_view field_;
};

}  // namespace kq
