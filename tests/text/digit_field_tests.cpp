#include "text/digit_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/number_format.h"

namespace kq {
namespace {

struct FieldCase {
    const char* template_text;
    double value;
    const char* expected;
};

void expect_all(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        EXPECT_EQ(format_template(c.template_text, {c.value}), c.expected)
            << "template \"" << c.template_text << "\" value " << c.value;
    }
}

TEST(DigitField, RoundsHalfUpFromTheSixteenDigitForm) {
    expect_all({
        {"##.#", 9.96, "10.0"},
        {"##.#", double{2.35f}, " 2.3"},  // stored as 2.3499999...
        {"##.#", double{2.25f}, " 2.3"},  // stored exactly: the half goes up
        {"##.#", double{12.35f}, "12.4"},
        {"##.#", 12.35, "12.4"},  // 12.3499999999999996 is 12.35000000000000 in 16 digits
        {"#.#", 0.15, "0.2"},     // likewise 0.1499999999999999944
        {"#.#", double{0.95f}, "0.9"},
        {"##", 9.5, "10"},
        {"##.#", 0.05, " 0.1"},
        {"##.#", 0.04, " 0.0"},
        {"#######.####", 2452226.378472222, "2452226.3785"},
        {"#######.####", 2451234.5, "2451234.5000"},
        // The double just below 2451234.50625: 2451234.506249999627... is
        // 2451234.506250000 in 16 digits, whose dropped 5 raises the fourth decimal.
        {"#######.####", 2451234.50624999962747097015380859375, "2451234.5063"},
    });
}

TEST(DigitField, PlacesSignZeroAndBlanks) {
    expect_all({
        {"##.#", 0.0, " 0.0"},
        {"##.#", -0.0, " 0.0"},
        {"##.#", 0.5, " 0.5"},
        {"##.#", -0.5, "-0.5"},
        {"#.#", -0.5, "-.5"},  // no room for the 0
        {".#", 0.5, ".5"},
        {"##", 0.0, " 0"},
        {"#", 0.0, "0"},
        {"##", 5.0, " 5"},
        {"0#", 5.0, "05"},
        {"##.#", -1.25, "-1.3"},  // half up on the magnitude
        {"####", -12.0, " -12"},
        // A negative value that rounds to zero keeps its sign: it is still negative.
        {"##.#", -0.04, "-0.0"},
    });
}

TEST(DigitField, WritesThePercentFormWhenTheFieldIsTooNarrow) {
    expect_all({
        {"##.#", 99.96, "%100.0"},
        {"##.#", 123.4, "%123.4"},
        {"##", -12.0, "%-12"},
        {"0#", 12.0, "0%12"},
        {"##.#", -9.96, "%-10.0"},  // the carry makes the number longer
        {"#", 12345.0, "%12345"},   // four positions short
        {"#", 123456.0, "%1E+05"},  // five short: exponent form
        {"##.#", 1234567.8, "%1.23E+06"},
        {"##.#", 1.5e10, "%1.50E+10"},
    });
}

}  // namespace
}  // namespace kq
