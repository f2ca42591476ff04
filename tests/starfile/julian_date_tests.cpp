#include "starfile/julian_date.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "text/number_format.h"

namespace kq {
namespace {

std::string jd_as_written(double jd) {
    return format_template("#######.####", {jd});
}

struct WorkedExample {
    float year, month, day, ut;
    float shifted_year, shifted_month, century, correction;
    double year_days, month_days;
    float month_base_jd;
    const char* written;
};

// The worked examples, every intermediate value included.
const WorkedExample WORKED_EXAMPLES[] = {
    {2000, 1, 1, 1200, 1999, 13, 19, -13, 2452653, 428, 2451543.5f, "2451545.0000"},
    {1999, 2, 28, 0, 1998, 14, 19, -13, 2452288, 459, 2451209.5f, "2451237.5000"},
    {2024, 2, 29, 2359, 2023, 14, 20, -13, 2461419, 459, 2460340.5f, "2460370.4993"},
    {2024, 5, 3, 2130, 2024, 5, 20, -13, 2461785, 183, 2460430.5f, "2460434.3958"},
    {2024, 12, 25, 905, 2024, 12, 20, -13, 2461785, 397, 2460644.5f, "2460669.8785"},
    {1987, 4, 10, 1920, 1987, 4, 19, -13, 2448270, 153, 2446885.5f, "2446896.3056"},
    {1900, 3, 1, 600, 1900, 3, 19, -13, 2416494, 122, 2415078.5f, "2415079.7500"},
    {1582, 10, 15, 0, 1582, 10, 15, -10, 2300344, 336, 2299145.5f, "2299160.5000"},
};

TEST(JulianDate, WorkedExamplesWithEveryIntermediateValue) {
    for (const auto& e : WORKED_EXAMPLES) {
        const MonthBaseTerms terms = month_base_terms(e.year, e.month);
        const std::string date = std::to_string(static_cast<int>(e.year)) + "-" +
                                 std::to_string(static_cast<int>(e.month)) + "-" +
                                 std::to_string(static_cast<int>(e.day));
        EXPECT_EQ(terms.shifted_year, e.shifted_year) << date;
        EXPECT_EQ(terms.shifted_month, e.shifted_month) << date;
        EXPECT_EQ(terms.century, e.century) << date;
        EXPECT_EQ(terms.correction, e.correction) << date;
        EXPECT_EQ(terms.year_days, e.year_days) << date;
        EXPECT_EQ(terms.month_days, e.month_days) << date;
        EXPECT_EQ(terms.month_base_jd, e.month_base_jd) << date;
        EXPECT_EQ(month_base_jd(e.year, e.month), e.month_base_jd) << date;
        EXPECT_EQ(jd_as_written(observation_jd(e.year, e.month, e.day, e.ut)), e.written)
            << date << " ut " << e.ut;
    }
}

TEST(JulianDate, MonthTermUsesTheSinglePrecisionConstant) {
    // 30.6 in single precision lies just above 30.6, so these land on whole numbers.
    struct Case {
        float shifted_month;
        double month_days;
    };
    const Case cases[] = {{4, 153}, {9, 306}, {14, 459}, {3, 122}, {13, 428}};
    for (const auto& c : cases) {
        EXPECT_EQ(month_base_terms(2001, c.shifted_month).month_days, c.month_days)
            << "shifted month " << c.shifted_month;
    }
}

TEST(JulianDate, MonthsNotAboveTwoShiftIntoTheYearBefore) {
    // Month 0 is December of the year before, as month 13 is January of the next.
    EXPECT_EQ(month_base_jd(2024, 0), month_base_jd(2023, 12));
    EXPECT_EQ(month_base_jd(2024, 13), month_base_jd(2025, 1));
    EXPECT_EQ(month_base_jd(2024, -1), month_base_jd(2023, 11));
    const MonthBaseTerms fraction = month_base_terms(2024, 1.5f);
    EXPECT_EQ(fraction.shifted_year, 2023);
    EXPECT_EQ(fraction.shifted_month, 13.5f);
    // Nothing is carried over from an earlier computation.
    month_base_terms(1999, 7);
    EXPECT_EQ(month_base_terms(2024, 0).shifted_year, 2023);
}

TEST(JulianDate, SplitUtTruncatesHourAndMinute) {
    struct Case {
        float ut, hour, minute;
    };
    const Case cases[] = {{905, 9, 5},    {0, 0, 0},   {2130.5f, 21, 30}, {2359, 23, 59},
                          {2475, 24, 75}, {59, 0, 59}, {100, 1, 0}};
    for (const auto& c : cases) {
        const UtSplit split = split_ut(c.ut);
        EXPECT_EQ(split.hour, c.hour) << "ut " << c.ut;
        EXPECT_EQ(split.minute, c.minute) << "ut " << c.ut;
    }
}

TEST(JulianDate, NoRangeIsTested) {
    // Day 32 of January is 1 February; ut 2475 is one day and 1 h 15 min after 0h.
    EXPECT_EQ(observation_jd(2024, 1, 32, 0), observation_jd(2024, 2, 1, 0));
    EXPECT_DOUBLE_EQ(observation_jd(2024, 5, 3, 2475), observation_jd(2024, 5, 4, 115));
    EXPECT_EQ(jd_as_written(observation_jd(2024, 5, 3, 2475)), "2460434.5521");
}

TEST(JulianDate, AMonthBaseBeyondSinglePrecisionIsAnOverflow) {
    try {
        month_base_jd(1.0e37f, 5);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "Overflow");
    }
}

}  // namespace
}  // namespace kq
