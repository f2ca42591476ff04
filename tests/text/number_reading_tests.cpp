#include "text/number_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace kq {
namespace {

struct ParseCase {
    std::string text;
    double value;
};

TEST(ParseNumber, ReadsAsFarAsTheTextContinuesANumber) {
    const std::vector<ParseCase> cases = {
        {"", 0},
        {"<12.3", 0},
        {": 12", 0},
        {" 5", 5},
        {"12.3.4", 12.3},
        {"2E3", 2000},
        {"1D2", 100},
        {"2e-2", 0.02},
        {"2d+2", 200},
        {"-1.5", -1.5},
        {"+7", 7},
        {"1 2", 12},
        {". 9", 0.9},
        {"- 5", -5},
        {"1\r\n2", 12},
        {"\t\n 3", 3},
        {"12abc", 12},
        {"1E", 1},  // an exponent letter without digits adds
                    // nothing
        {"1E+", 1},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {" 9.5  ", 9.5},
        {"  11.2", 11.2},
        {"1E-400", 0},  // too small for a double: zero, not an overflow
        {"12.5 x", 12.5},
        {"12.5 3", 12.53},
        {"12 .5", 12.5},
        {"12 e1", 120},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parse_number(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(ParseNumber, GivesTheDoubleNearestToTheDecimal) {
    const std::vector<ParseCase> cases = {
        {"0.1", 0.1},
        {"2452226.3785", 2452226.3785},
        {"2451234.50625", 2451234.50625},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"0.30000000000000001666", 0.30000000000000004},  // just past the halfway point
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        // Around the 15 digits that are read as one exact whole number.
        {"999999999999999", 999999999999999.0},
        {"9999999999999999", 9999999999999999.0},
        {"0.000000000000001", 0.000000000000001},
        {"2400001.0399 ", 2400001.0399},
        {"1234567.890123456", 1234567.890123456},
        {".5", 0.5},
        {"5.", 5},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parse_number(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(ParseNumber, FailsWithOverflowBeyondTheDoubleRange) {
    for (const char* text : {"1E400", "-1D999", "2E99999999999999999999"}) {
        try {
            parse_number(text);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "Overflow") << "text \"" << text << "\"";
        }
    }
    EXPECT_EQ(parse_number("0E99999"), 0);
}

struct ScanCase {
    std::string text;
    std::size_t end;
    bool any_digit;
};

TEST(ScanNumber, TellsWhereTheNumberEnds) {
    const std::vector<ScanCase> cases = {
        {"12x", 2, true},    {"12 x", 3, true},  // a blank could still have continued it
        {"abc", 0, false},   {"  abc", 2, false}, {"", 0, false},
        {"12.3.4", 4, true}, {"2E3 ", 4, true},   {"-", 1, false},
    };
    for (const ScanCase& c : cases) {
        const NumberScan scan = scan_number(c.text);
        EXPECT_EQ(scan.end, c.end) << "text \"" << c.text << "\"";
        EXPECT_EQ(scan.any_digit, c.any_digit) << "text \"" << c.text << "\"";
        EXPECT_FALSE(scan.overflow) << "text \"" << c.text << "\"";
    }
    EXPECT_TRUE(scan_number("1E400").overflow);
}

}  // namespace
}  // namespace kq
