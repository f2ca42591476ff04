#include "starfile/star_file_views.h"

#include <gtest/gtest.h>

#include "starfile/algol_header.h"
#include "starfile/julian_date.h"
#include "starfile/star_file.h"
#include "text/file_field.h"
#include "text/number_format.h"

namespace kq {
namespace {

namespace column = observation_column;

std::string fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

struct TemplateCase {
    float day;
    float month;
    bool fainter_than;
    const char* expected_template;
    const char* day_text;
    const char* month_text;
};

// The eight templates: day and month below 10 or not, normal or fainter-than.
const TemplateCase TEMPLATE_CASES[] = {
    {25, 12, false, "##/##/####  ##:##  #######.####  ##.# ##.#     ##.#  & &", "25", "12"},
    {9, 12, false, "0#/##/####  ##:##  #######.####  ##.# ##.#     ##.#  & &", "09", "12"},
    {9, 5, false, "0#/0#/####  ##:##  #######.####  ##.# ##.#     ##.#  & &", "09", "05"},
    {25, 5, false, "##/0#/####  ##:##  #######.####  ##.# ##.#     ##.#  & &", "25", "05"},
    {25, 12, true, "##/##/####  ##:##  #######.####  ##.# ##.#    <##.#  & &", "25", "12"},
    {9, 12, true, "0#/##/####  ##:##  #######.####  ##.# ##.#    <##.#  & &", "09", "12"},
    {9, 5, true, "0#/0#/####  ##:##  #######.####  ##.# ##.#    <##.#  & &", "09", "05"},
    {25, 5, true, "##/0#/####  ##:##  #######.####  ##.# ##.#    <##.#  & &", "25", "05"},
};

Observation observation_for(const TemplateCase& c) {
    Observation o;
    o.day = c.day;
    o.month = c.month;
    o.year = 2024;
    o.hour = 9;
    o.minute = 5;
    o.jd = observation_jd(2024, c.month, c.day, 905);
    o.comparison_brighter = 9.8f;
    o.comparison_fainter = 10.4f;
    o.magnitude = 10.2f;
    o.fainter_than = c.fainter_than;
    o.remarks_code = "BU";
    o.remarks = "thin clouds";
    return o;
}

// The writer and the readers meet in one table: every value lands at its column, the
// blanks and separators between them are the template's literals, and every accessor of
// the view reads back what was written.
TEST(StarFileModel, EveryTemplateWritesAtTheColumnsTheViewsRead) {
    for (const TemplateCase& c : TEMPLATE_CASES) {
        const Observation o = observation_for(c);
        const std::string line = format_observation_line(o);
        const std::string jd_text = format_template("#######.####", {o.jd});
        SCOPED_TRACE(line);
        EXPECT_EQ(observation_template(o), c.expected_template);
        ASSERT_EQ(line.size(), column::LINE_LENGTH);

        EXPECT_EQ(column::DAY.of(line), c.day_text);
        EXPECT_EQ(column::DAY_SEPARATOR.of(line), "/");
        EXPECT_EQ(column::MONTH.of(line), c.month_text);
        EXPECT_EQ(column::MONTH_SEPARATOR.of(line), "/");
        EXPECT_EQ(column::YEAR.of(line), "2024");
        EXPECT_EQ(column::HOUR.of(line), " 9");
        EXPECT_EQ(column::TIME_SEPARATOR.of(line), ":");
        EXPECT_EQ(column::MINUTE.of(line), " 5");
        EXPECT_EQ(column::JULIAN_DATE.of(line), jd_text);
        EXPECT_EQ(column::COMPARISON_BRIGHTER.of(line), " 9.8");
        EXPECT_EQ(column::COMPARISON_FAINTER.of(line), "10.4");
        EXPECT_EQ(column::FAINTER_THAN.of(line), c.fainter_than ? "<" : " ");
        EXPECT_EQ(column::MAGNITUDE.of(line), "10.2");
        EXPECT_EQ(column::REMARKS_CODE.of(line), fit("BU", 8));
        EXPECT_EQ(column::REMARKS.of(line), fit("thin clouds", 20));

        // Read back as the readers take it: a file field, its trailing blanks dropped.
        FieldReader reader(line + "\r\n");
        const std::string field = reader.read_field();
        const ObservationView view(field);
        EXPECT_EQ(view.day_text(), c.day_text);
        EXPECT_EQ(view.month_text(), c.month_text);
        EXPECT_EQ(view.year_text(), "2024");
        EXPECT_EQ(view.hour_text(), " 9");
        EXPECT_EQ(view.minute_text(), " 5");
        EXPECT_EQ(view.julian_date_text(), jd_text + " ");
        EXPECT_EQ(view.julian_date(), std::stod(jd_text));
        EXPECT_EQ(view.comparison_brighter_text(), " 9.8");
        EXPECT_EQ(view.comparison_fainter_text(), "10.4");
        EXPECT_EQ(view.comparison_brighter_digits(), " 98");
        EXPECT_EQ(view.comparison_fainter_digits(), "104");
        EXPECT_EQ(view.fainter_than(), c.fainter_than);
        EXPECT_EQ(view.magnitude_text(), "10.2");
        EXPECT_EQ(view.magnitude(), 10.2f);
        EXPECT_EQ(view.marked_magnitude_text(), c.fainter_than ? "<10.2" : " 10.2");
        EXPECT_TRUE(view.reaches_magnitude());
        EXPECT_EQ(view.remarks_code_text(), fit("BU", 8));
        EXPECT_EQ(view.remarks_text(), "thin clouds");
    }
}

TEST(StarFileModel, AFieldThatEndsEarlyGivesShorterTexts) {
    const ObservationView view("05/11/2001  21:10");
    EXPECT_EQ(view.minute_text(), "10");
    EXPECT_EQ(view.julian_date_text(), "");
    EXPECT_EQ(view.julian_date(), 0);
    EXPECT_EQ(view.magnitude(), 0);
    EXPECT_FALSE(view.reaches_magnitude());
    EXPECT_FALSE(view.fainter_than());
}

TEST(StarFileModel, TheHeaderViewReadsWhatTheHeaderWriterWrote) {
    FieldReader reader(star_header_text(test::algol_header()) + "after\r\n");
    const HeaderView header = HeaderView::read(reader);
    EXPECT_EQ(reader.read_field(), "after");  // exactly 15 fields were taken
    EXPECT_EQ(header.line(HeaderLine::Association), "Star Friends");
    EXPECT_EQ(header.line(HeaderLine::AssociationGap), "");
    EXPECT_EQ(header.variable_line(), "Variable: 0302+40  beta Persei              BET PER");
    EXPECT_EQ(header.variable_caption(), "Variable: 0302+40  beta Persei          ");
    EXPECT_EQ(header.designation(), "0302+40 ");
    EXPECT_EQ(header.star_code(), "BET PER");
    EXPECT_EQ(header.line(HeaderLine::Type), "Type    : EA");
    EXPECT_EQ(header.epoch_text(), "2445641.554");
    EXPECT_EQ(header.period_text(), "2.8673043");
    EXPECT_EQ(header.magnitude_max_text(), " 2.1");
    EXPECT_EQ(header.magnitude_min_text(), " 3.4");
    EXPECT_EQ(header.chart(), "AAVSO b");
    EXPECT_EQ(header.line(HeaderLine::Observer), "Observer: Ann Observer");
    EXPECT_TRUE(is_header_rule(header.line(HeaderLine::RuleAbove)));
    EXPECT_EQ(header.line(HeaderLine::ColumnTitles),
              "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks");
    EXPECT_TRUE(is_header_rule(header.line(HeaderLine::RuleBelow)));
}

}  // namespace
}  // namespace kq
