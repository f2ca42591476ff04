#include "graphs/minimum_texts.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(MinimumTexts, EHalvesAndSignsAsTheListsShowThem) {
    const struct {
        double cycle;
        const char* text;
    } cases[] = {{12345, "12345"}, {12345.5, "12345.5"}, {0, "0"},        {0.5, "0.5"},
                 {-0.5, "-0.5"},   {-12, "-12"},         {-11.5, "-11.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cycle_text(c.cycle), c.text) << c.cycle;
    }
}

TEST(MinimumTexts, ACycleBeyondALongLongKeepsItsDigits) {
    // A period tiny beside the time from the epoch: no conversion out of range.
    EXPECT_EQ(cycle_text(0x1p63), "9223372036854775808");
    EXPECT_EQ(cycle_text(-2.5e22), "-24999999999999997902848");  // the double nearest
    EXPECT_EQ(cycle_text(0x1p62), "4611686018427387904");
}

TEST(MinimumTexts, OMinusCHasItsSignAndFourDecimals) {
    const struct {
        double days;
        const char* text;
    } cases[] = {{0.0055, "+0.0055"},   {-0.0123, "-0.0123"}, {0, "+0.0000"},
                 {-0.00004, "+0.0000"}, {0.00006, "+0.0001"}, {1.23456, "+1.2346"},
                 {-12.5, "-12.5000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(o_minus_c_text(c.days), c.text) << c.days;
    }
    EXPECT_EQ(time_text(2460597.376834), "2460597.37683");
    EXPECT_EQ(error_text(0.0009), "0.00090");
}

TEST(MinimumTexts, TheLineUnderTheGraphSaysWhatCanBeComputed) {
    const KweeVanWoerdenMinimum minimum{2460597.37683, 0.0009};
    // Algol's elements put a minimum of cycle 5216 at JD 2460597.37273 (13 October 2024);
    // the light passes the Sun 0.00434 day after the Earth (astropy: 2460597.38117).
    const Ephemeris algol{2445641.5135, 2.8673043};
    const struct {
        const char* what;
        const char* designation;
        std::optional<Ephemeris> ephemeris;
        const char* line;
    } cases[] = {
        {"everything", "0301+40", algol, "HJD 2460597.38117  E 5216  O-C +0.0084 d"},
        {"no elements", "0301+40", std::nullopt, "HJD 2460597.38117"},
        {"no position", "Algol", algol,
         "HJD: no position in the designation  E 5216  O-C +0.0041 d (JD)"},
        {"neither", "", std::nullopt, "HJD: no position in the designation"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(published_minimum_line(publish_minimum(minimum, c.designation, c.ephemeris)),
                  c.line)
            << c.what;
    }
}

}  // namespace
}  // namespace kq
