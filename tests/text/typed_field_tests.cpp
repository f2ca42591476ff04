#include "text/typed_field.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "support/screen_test.h"
#include "text/single_precision.h"

namespace kq {
namespace {

struct TextCase {
    std::string line;
    bool accepted;
    std::string answer;
};

TEST(ParseTypedText, TakesOneAnswerAndRefusesTwo) {
    const std::vector<TextCase> cases = {
        {"  abc  ", true, "abc"},
        {"", true, ""},
        {"   ", true, ""},
        {"\t\tabc", true, "abc"},
        {"abc\t", true, "abc\t"},  // only blanks are trimmed at the end
        {"a,b", false, ""},
        {"abc,", false, ""},
        {"\"a,b\"", true, "a,b"},
        {"  \"a,b\"  ", true, "a,b"},
        {"\" padded \"", true, " padded "},
        {"\"a\" b", false, ""},  // only blanks may follow the closing quote
        {"\"a\",b", false, ""},
        {"\"open, to the end", true, "open, to the end"},
        {"say \"hi\"", true, "say \"hi\""},  // quotes inside an answer are kept
    };
    for (const TextCase& c : cases) {
        std::string answer = "unchanged";
        const bool accepted = parse_typed_text(c.line, answer);
        EXPECT_EQ(accepted, c.accepted) << "line \"" << c.line << "\"";
        if (c.accepted) {
            EXPECT_EQ(answer, c.answer) << "line \"" << c.line << "\"";
        }
    }
}

struct NumberCase {
    std::string line;
    bool accepted;
    bool overflow;
    float value;
};

TEST(ParseTypedNumber, AcceptsANumberFollowedOnlyByBlanks) {
    const std::vector<NumberCase> cases = {
        {"", true, false, 0},
        {"   ", true, false, 0},
        {"1 2", true, false, 12},
        {"  7.5  ", true, false, 7.5f},
        {"-3", true, false, -3},
        {"2.35", true, false, 2.35f},
        {"1E3", true, false, 1000},
        {"12x", false, false, 0},
        {"abc", false, false, 0},
        {"1,2", false, false, 0},
        {"<9.5", false, false, 0},
        // Single precision: FLT_MAX and what rounds to it fit, the rest overflows.
        {"3.4028235E38", true, false, FLT_MAX},
        {"-3.4028235E38", true, false, -FLT_MAX},
        {"3.4028236E38", false, true, 0},
        {"1E39", false, true, 0},
        {"-1E39", false, true, 0},
        {"1E400", false, true, 0},
        {"1E400x", false, true, 0},  // the overflow is met first, while reading
        {"1E-50", true, false, 0},   // too small for a single: zero
    };
    for (const NumberCase& c : cases) {
        const TypedNumber number = parse_typed_number(c.line);
        EXPECT_EQ(number.accepted, c.accepted) << "line \"" << c.line << "\"";
        EXPECT_EQ(number.overflow, c.overflow) << "line \"" << c.line << "\"";
        if (c.accepted) {
            EXPECT_EQ(number.value, c.value) << "line \"" << c.line << "\"";
        }
    }
}

// A stored number and a typed one fit single precision by the same rule: what rounds to
// the largest single fits, what rounds past it does not.
TEST(SinglePrecision, StoredAndTypedNumbersFitByTheSameRule) {
    struct Case {
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {"3.4028235E38", true},  {"3.402823567E38", true}, {"-3.402823567E38", true},
        {"3.4028236E38", false}, {"-3.4028236E38", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_typed_number(c.text).accepted, c.fits) << c.text;
        if (c.fits) {
            EXPECT_EQ(std::fabs(parse_single(c.text)), FLT_MAX) << c.text;
        } else {
            EXPECT_THROW(parse_single(c.text), RunTimeError) << c.text;
        }
    }
}

TEST(ReadTypedText, AsksAgainBelowARefusedLine) {
    test::ScreenTest t(
        "a,b\r"
        "  abc  \r");
    t.console.set_cursor(9, 5);
    EXPECT_EQ(read_typed_text(t.console, "Name"), "abc");
    EXPECT_EQ(t.row(9), "    Name? a,b") << t.screen();
    EXPECT_EQ(t.row(10), "Redo from start") << t.screen();
    EXPECT_EQ(t.row(11), "Name?   abc") << t.screen();
    EXPECT_EQ(t.console.cursor_row(), 12);
    EXPECT_EQ(t.console.cursor_column(), 1);
}

TEST(ReadTypedNumber, ShowsOverflowBeforeRedoFromStart) {
    test::ScreenTest t(
        "12x\r"
        "1E39\r"
        "9.5\r");
    t.console.set_cursor(9, 5);
    EXPECT_EQ(read_typed_number(t.console, "Magnitude"), 9.5f);
    EXPECT_EQ(t.row(9), "    Magnitude? 12x") << t.screen();
    EXPECT_EQ(t.row(10), "Redo from start") << t.screen();
    EXPECT_EQ(t.row(11), "Magnitude? 1E39") << t.screen();
    EXPECT_EQ(t.row(12), "Overflow") << t.screen();
    EXPECT_EQ(t.row(13), "Redo from start") << t.screen();
    EXPECT_EQ(t.row(14), "Magnitude? 9.5") << t.screen();
}

TEST(ReadTypedNumber, KeepsAskingUntilTheKeysRunOut) {
    test::ScreenTest t(
        "abc\r"
        "x\r");
    EXPECT_TRUE(test::run_until_keys_end([&] { read_typed_number(t.console, ""); }));
    EXPECT_EQ(t.row(1), "? abc") << t.screen();
    EXPECT_EQ(t.row(3), "? x") << t.screen();
}

}  // namespace
}  // namespace kq
