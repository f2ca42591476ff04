#include "starfile/observation_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "starfile/example_observation.h"
#include "starfile/star_file.h"
#include "text/file_field.h"

namespace kq {
namespace {

std::string line_with(double jd, float magnitude = 11.5f, bool fainter_than = false) {
    Observation observation = test::may_third_observation();
    observation.jd = jd;
    observation.magnitude = magnitude;
    observation.fainter_than = fainter_than;
    return format_observation_line(observation);
}

TEST(ObservationChecks, TheJulianDateOfTheDateAndTimeIsTheEntrysOwn) {
    const std::string line = line_with(2460434.3958);
    EXPECT_NEAR(julian_date_of_date_and_time(ObservationView(line)), 2460434.395833, 1e-6);
}

TEST(ObservationChecks, AJulianDateDisagreesByMoreThanSevenTenThousandthsOfADay) {
    struct Case {
        std::string line;
        bool disagrees;
    };
    const std::string right = line_with(2460434.3958);
    std::string month_typed_wrong = right;
    month_typed_wrong.replace(3, 2, "06");  // the date mended, the Julian Date not
    std::string minute_typed_wrong = right;
    minute_typed_wrong.replace(15, 2, "31");
    const Case cases[] = {
        {right, false},
        {line_with(2460434.3958 + 0.0006), false},
        {line_with(2460434.3958 + 0.0008), true},
        {line_with(2460434.3958 - 0.0008), true},
        {month_typed_wrong, true},
        {minute_typed_wrong, true},  // one minute is 0.000694 day, plus the rounding
        {line_with(0), true},
        {right.substr(0, 30), false},  // too short for an estimate
        {"", false},
        {right.substr(0, 19) + "9E99999999999" + right.substr(32), true},  // beyond reading
        {right.substr(0, 6) + "9E99" + right.substr(10), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(julian_date_disagrees(ObservationView(c.line)), c.disagrees) << c.line;
    }
}

TEST(ObservationChecks, ALineRepeatsTheOneBeforeInJulianDateAndMagnitude) {
    struct Case {
        std::string line;
        std::string before;
        bool repeats;
    };
    const std::string line = line_with(2460434.3958);
    std::string other_remarks = line;
    other_remarks.replace(62, 6, "haze  ");
    const Case cases[] = {
        {line, line, true},
        {other_remarks, line, true},
        {line_with(2460434.3959), line, false},
        {line_with(2460434.3958, 11.6f), line, false},
        {line_with(2460434.3958, 11.5f, true), line, false},  // "<11.5" is another estimate
        {line.substr(0, 40), line.substr(0, 40), false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(repeats_line_before(ObservationView(c.line), ObservationView(c.before)),
                  c.repeats)
            << c.line << " after " << c.before;
    }
}

TEST(ObservationChecks, ADisagreeingDateIsMarkedBeforeARepeat) {
    const std::string wrong = line_with(2460435.3958);
    const ObservationView view(wrong);
    EXPECT_EQ(observation_mark(view, &view), ObservationMark::DateDisagrees);
    const std::string right = line_with(2460434.3958);
    const ObservationView right_view(right);
    EXPECT_EQ(observation_mark(right_view, &right_view), ObservationMark::Repeated);
    EXPECT_EQ(observation_mark(right_view, nullptr), ObservationMark::None);
    EXPECT_EQ(observation_mark_character(ObservationMark::DateDisagrees), '!');
    EXPECT_EQ(observation_mark_character(ObservationMark::Repeated), '=');
    EXPECT_EQ(observation_mark_character(ObservationMark::None), ' ');
}

// The index and the sort read a line as every reader of the file does, commas
// included: the remarks of an old line may hold one.
TEST(ObservationChecks, TheFieldOfALineIsWhatTheReadersTake) {
    for (const std::string& line : std::vector<std::string>{
             "  03/05/2024  x  ", "03/05, rest", "a , b ,c", "a,", ",a", "a,,b", "    ", "",
             line_with(2460434.4583) + "  ", line_with(2460434.4583).substr(0, 70) + " , a;b"}) {
        std::string joined;
        FieldReader reader(line + "\r\n");
        EXPECT_EQ(observation_field(line, joined), reader.next_line()) << line;
    }
}

}  // namespace
}  // namespace kq
