#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "text/number_format.h"

namespace kq {
namespace {

struct TemplateCase {
    const char* template_text;
    std::vector<TemplateValue> values;
    const char* expected;
};

std::vector<TemplateValue> observation_values(double day, double month, double magnitude) {
    return {day,
            month,
            2001.0,
            21.0,
            5.0,
            2452226.378472222,
            double{11.2f},
            double{11.8f},
            magnitude,
            std::string("A"),
            std::string("clouds")};
}

TEST(FormatTemplate, WritesEveryTemplateOfTheProgram) {
    const double magnitude = double{10.6f};
    const std::vector<TemplateCase> cases = {
        {"##/##/####  ##:##  #######.####  ##.# ##.#     ##.#  & &",
         observation_values(12, 11, magnitude),
         "12/11/2001  21: 5  2452226.3785  11.2 11.8     10.6  A clouds"},
        {"0#/##/####  ##:##  #######.####  ##.# ##.#     ##.#  & &",
         observation_values(5, 11, magnitude),
         "05/11/2001  21: 5  2452226.3785  11.2 11.8     10.6  A clouds"},
        {"0#/0#/####  ##:##  #######.####  ##.# ##.#     ##.#  & &",
         observation_values(5, 3, magnitude),
         "05/03/2001  21: 5  2452226.3785  11.2 11.8     10.6  A clouds"},
        {"##/0#/####  ##:##  #######.####  ##.# ##.#     ##.#  & &",
         observation_values(12, 3, magnitude),
         "12/03/2001  21: 5  2452226.3785  11.2 11.8     10.6  A clouds"},
        {"##/##/####  ##:##  #######.####  ##.# ##.#    <##.#  & &",
         observation_values(12, 11, magnitude),
         "12/11/2001  21: 5  2452226.3785  11.2 11.8    <10.6  A clouds"},
        {"0#/##/####  ##:##  #######.####  ##.# ##.#    <##.#  & &", observation_values(5, 11, 9.5),
         "05/11/2001  21: 5  2452226.3785  11.2 11.8    < 9.5  A clouds"},
        {"0#/0#/####  ##:##  #######.####  ##.# ##.#    <##.#  & &",
         observation_values(5, 3, magnitude),
         "05/03/2001  21: 5  2452226.3785  11.2 11.8    <10.6  A clouds"},
        {"##/0#/####  ##:##  #######.####  ##.# ##.#    <##.#  & &",
         observation_values(12, 3, magnitude),
         "12/03/2001  21: 5  2452226.3785  11.2 11.8    <10.6  A clouds"},
        {" ####  ", {2130.0}, " 2130  "},
        {"##.#    ", {9.5}, " 9.5    "},
        {"##.#  ", {double{11.2f}}, "11.2  "},
        {"##.#", {7.0}, " 7.0"},
        {"Magn.: ##.# - ##.#", {7.5, 11.0}, "Magn.:  7.5 - 11.0"},
        {"Step ## minutes/ 1 Magn.", {10.0}, "Step 10 minutes/ 1 Magn."},
        {"##:##", {21.0, 5.0}, "21: 5"},
        {"Report number:####", {7.0}, "Report number:   7"},
    };
    for (const TemplateCase& c : cases) {
        EXPECT_EQ(format_template(c.template_text, c.values), c.expected)
            << "template \"" << c.template_text << "\"";
    }
}

TEST(FormatTemplate, StopsAtTheFieldWhereTheValuesRunOut) {
    EXPECT_EQ(format_template("##:##", {21.0}), "21:");
    EXPECT_EQ(format_template("Step ## minutes", {}), "Step ");
}

TEST(FormatTemplate, WritesWholeTextsOfAnyLength) {
    EXPECT_EQ(format_template("& &", {std::string(), std::string("x")}), " x");
    const std::string long_text(200, 'r');
    EXPECT_EQ(format_template("[&]", {long_text}), "[" + long_text + "]");
}

TEST(FormatTemplate, RefusesAValueThatIsNotANumberWithOverflow) {
    EXPECT_THROW(format_template("##.#", {std::numeric_limits<double>::infinity()}), RunTimeError);
    EXPECT_THROW(format_template("##.#", {std::numeric_limits<double>::quiet_NaN()}), RunTimeError);
}

TEST(FormatTemplate, TreatsMismatchesAsProgrammingErrors) {
    EXPECT_THROW(format_template("##.#", {std::string("7")}), std::logic_error);
    EXPECT_THROW(format_template("&", {7.0}), std::logic_error);
    EXPECT_THROW(format_template("##", {1.0, 2.0}), std::logic_error);
    EXPECT_THROW(Template("Magn."), std::logic_error);
}

using Kind = Template::Piece::Kind;

struct PieceShape {
    Kind kind;
    std::string literal;
    int integer_positions;
    int decimal_positions;
};

std::vector<PieceShape> shapes(const Template& parsed) {
    std::vector<PieceShape> result;
    for (const Template::Piece& piece : parsed.pieces()) {
        result.push_back(
            {piece.kind, piece.literal, piece.integer_positions, piece.decimal_positions});
    }
    return result;
}

bool operator==(const PieceShape& a, const PieceShape& b) {
    return a.kind == b.kind && a.literal == b.literal &&
           a.integer_positions == b.integer_positions && a.decimal_positions == b.decimal_positions;
}

struct ParseCase {
    const char* template_text;
    std::vector<PieceShape> pieces;
};

TEST(Template, ParsesFieldsAndLiterals) {
    const std::vector<ParseCase> cases = {
        // A point not followed by "#" is a literal, "-" after a blank too.
        {"Magn.: ##.# - ##.#",
         {{Kind::Literal, "Magn.: ", 0, 0},
          {Kind::Digits, "", 2, 1},
          {Kind::Literal, " - ", 0, 0},
          {Kind::Digits, "", 2, 1}}},
        // "0#" is a literal zero and a one-position field; "<" is a literal.
        {"0#<##.#",
         {{Kind::Literal, "0", 0, 0},
          {Kind::Digits, "", 1, 0},
          {Kind::Literal, "<", 0, 0},
          {Kind::Digits, "", 2, 1}}},
        {".#", {{Kind::Digits, "", 0, 1}}},
        {"##. ", {{Kind::Digits, "", 2, 0}, {Kind::Literal, ". ", 0, 0}}},
        {"#######.####&", {{Kind::Digits, "", 7, 4}, {Kind::Text, "", 0, 0}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(shapes(Template(c.template_text)) == c.pieces)
            << "template \"" << c.template_text << "\"";
    }
}

TEST(Template, FormatsManyTimesFromOneParse) {
    const Template parsed("##.#");
    EXPECT_EQ(parsed.format({7.0}), " 7.0");
    EXPECT_EQ(parsed.format({-0.5}), "-0.5");
}

}  // namespace
}  // namespace kq
