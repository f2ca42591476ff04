#include "graphs/phase_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/frame.h"
#include "graphs/graph_test_files.h"
#include "platform/run_time_error.h"
#include "support/screen_test.h"

namespace kq {
namespace {

using test::GraphStarHeader;
using test::jd_line;
using test::point_at;
using test::run_until_keys_end;
using test::ScreenTest;
using test::star_file;

constexpr double EPOCH = 2450000.0;
constexpr double PERIOD = 3.5;
constexpr int Y_OF_11 = 250;  // the default header's scale

struct PhaseCase {
    double jd;
    float shift;
    float p;
    int x;  // 105 + 400 p, rounded
};

TEST(PhasePosition, FoldsTheJulianDateWithTheEpochAndPeriod) {
    const PhaseCase cases[] = {
        // The worked examples, with phase 0.5 and then phase 0.0 in the middle.
        {2450123.5, 0.0f, 0.2857143f, 219},
        {2449990.0, 0.0f, 0.1428571f, 162},
        {2450001.75, 0.0f, 0.5f, 305},
        {2450123.5, 0.5f, 0.7857143f, 419},
        {2449990.0, 0.5f, 0.6428571f, 362},
        {2450001.75, 0.5f, 1.0f, 505},  // half a cycle after the epoch: the right edge
        {2449998.25, 0.5f, 0.0f, 105},  // half a cycle before it: the left edge
        {EPOCH, 0.0f, 0.0f, 105},
        {EPOCH, 0.5f, 0.5f, 305},
        {EPOCH + 7 * PERIOD, 0.0f, 0.0f, 105},
    };
    for (const auto& c : cases) {
        const float p = phase_position(c.jd, EPOCH, PERIOD, c.shift);
        EXPECT_NEAR(p, c.p, 1e-6) << "jd " << c.jd << " shift " << c.shift;
        EXPECT_EQ(std::nearbyint(105 + 400 * p), c.x) << "jd " << c.jd << " shift " << c.shift;
    }
}

TEST(PhasePosition, KeepsAShortPeriodStarsPhaseInDoublePrecision) {
    // 0.4-day period: in 32 bits this Julian Date would move by a quarter of a day.
    EXPECT_NEAR(phase_position(2450123.4, 2450000.0, 0.4, 0.0f), 0.5f, 1e-4);
}

TEST(PhasePosition, AZeroOrVanishingPeriodIsAnError) {
    const struct {
        double period;
        const char* message;
    } cases[] = {{0.0, "Division by zero"}, {1e-320, "Overflow"}};
    for (const auto& c : cases) {
        try {
            phase_position(2450123.5, EPOCH, c.period, 0.0f);
            ADD_FAILURE() << "no error for a period of " << c.period;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The three observations of the worked examples, at magnitude 11.0.
std::vector<std::string> worked_example_lines() {
    return {jd_line("2450123.5000"), jd_line("2449990.0000"), jd_line("2450001.7500")};
}

void run_phase_diagram(ScreenTest& t, const std::string& keys,
                       const std::vector<std::string>& observations = worked_example_lines(),
                       const GraphStarHeader& header = GraphStarHeader{}) {
    t.folder.write("star.var", star_file(header, observations));
    t.keys = ScriptKeySource(keys);
    run_until_keys_end([&] { draw_phase_diagram(t.session); });
}

TEST(PhaseDiagram, PlotsTheWorkedExamplesWithPhaseHalfInTheMiddle) {
    ScreenTest t;
    run_phase_diagram(t, "star\r1\r");
    for (const int x : {219, 162, 305}) {
        EXPECT_TRUE(point_at(t, x, Y_OF_11)) << "x " << x;
    }
    EXPECT_EQ(t.row(27), std::string(11, ' ') + "0.00" + std::string(21, ' ') + "0.50" +
                             std::string(21, ' ') + "1.00");
}

TEST(PhaseDiagram, PlotsTheWorkedExamplesWithPhaseZeroInTheMiddle) {
    ScreenTest t;
    run_phase_diagram(t, "star\r2\r");
    for (const int x : {419, 362, 505}) {
        EXPECT_TRUE(point_at(t, x, Y_OF_11)) << "x " << x;
    }
    EXPECT_EQ(t.row(27), std::string(10, ' ') + "-0.50" + std::string(21, ' ') + "0.00" +
                             std::string(21, ' ') + "0.50");
}

TEST(PhaseDiagram, DrawsTheFrameTicksAndLabelsOverThePoints) {
    ScreenTest t;
    run_phase_diagram(t, "star\r1\r");
    for (const auto& [x, y] : {std::pair{90, 250}, {520, 250}, {300, 100}, {300, 400}}) {
        EXPECT_EQ(t.pixel(x, y), COLOUR_GREEN) << x << "," << y;
    }
    EXPECT_EQ(t.pixel(305, 405), COLOUR_GREEN);  // big phase tick
    EXPECT_EQ(t.pixel(145, 403), COLOUR_GREEN);  // small phase tick
    EXPECT_EQ(t.pixel(145, 405), COLOUR_BLACK);
    EXPECT_EQ(t.pixel(85, 250), COLOUR_GREEN);  // whole magnitude
    EXPECT_EQ(t.pixel(87, 325), COLOUR_GREEN);  // half magnitude, span 2
    EXPECT_EQ(t.pixel(85, 325), COLOUR_BLACK);
    EXPECT_EQ(t.row(6), std::string(29, ' ') + "Phase Graphic");
    EXPECT_EQ(t.row(7), "      10.0");
    EXPECT_EQ(t.row(25), "      12.0");
    EXPECT_EQ(t.console.cell(16, 68).ch, 'a');
    EXPECT_EQ(t.row(1).substr(0, 12), "* KQ v.1.1 *");
    EXPECT_EQ(t.row(4), "Period  : 3.5 days");
}

TEST(PhaseDiagram, AWideScaleHasNoHalfMagnitudeTicks) {
    ScreenTest t;
    GraphStarHeader header;
    header.mag_max = "5.8";
    header.mag_min = "13.9";  // span 10, 30 pixels a magnitude
    run_phase_diagram(t, "star\r1\r", worked_example_lines(), header);
    EXPECT_EQ(t.pixel(85, 370), COLOUR_GREEN);
    EXPECT_EQ(t.pixel(87, 385), COLOUR_BLACK);
    EXPECT_EQ(t.pixel(517, 385), COLOUR_BLACK);
}

TEST(PhaseDiagram, RefusesAShortEpochOrPeriod) {
    struct Case {
        const char* epoch;
        const char* period;
        bool refused;
    };
    const Case cases[] = {
        {"2450000.0", "5", true}, {"2450000.0", "5.0", false}, {"", "3.5", true},
        {"24", "3.5", true},      {"245", "3.5", false},
    };
    for (const auto& c : cases) {
        ScreenTest t;
        GraphStarHeader header;
        header.epoch = c.epoch;
        header.period = c.period;
        run_phase_diagram(t, "star\r", worked_example_lines(), header);
        const std::string input = std::string("epoch '") + c.epoch + "' period '" + c.period + "'";
        if (c.refused) {
            EXPECT_EQ(t.row(11), "    Can't show phase graphic!!!") << input;
            EXPECT_EQ(t.row(15), "    [M] to return to menu") << input;
            EXPECT_EQ(t.console.cell(15, 5).colour, COLOUR_RED) << input;
            EXPECT_EQ(t.row(6), "    PHASE GRAPHIC") << input;  // nothing cleared
        } else {
            EXPECT_EQ(t.row(11), "    Central Phase 0.5 [1] or 0.0 [2]?") << input;
        }
    }
}

TEST(PhaseDiagram, AsksForTheCentralPhaseAgainUntilItIsOneOrTwo) {
    ScreenTest asking;
    run_phase_diagram(asking, "star\r3\r");
    // Asked again in its place, the refused answer blanked.
    EXPECT_EQ(asking.row(11), "    Central Phase 0.5 [1] or 0.0 [2]?");
    EXPECT_EQ(asking.row(12), "");
    EXPECT_EQ(asking.console.cell(11, 5).colour, COLOUR_CYAN);

    ScreenTest answered;
    run_phase_diagram(answered, "star\r0\r\r2\r");
    EXPECT_TRUE(point_at(answered, 505, Y_OF_11)) << answered.screen();
}

TEST(PhaseDiagram, APeriodOfZeroBringsTheFilePromptBackOverTheFrame) {
    ScreenTest t;
    GraphStarHeader zero;
    zero.period = "0.0";
    t.folder.write("zero.var", star_file(zero, worked_example_lines()));
    run_phase_diagram(t, "zero\r1\r");
    EXPECT_EQ(t.row(9), "    File Name?") << t.screen();
    EXPECT_EQ(t.pixel(90, 300), COLOUR_GREEN);
    EXPECT_FALSE(point_at(t, 219, Y_OF_11));
    // The reason covers the frame at row 23 until the next answer.
    EXPECT_EQ(t.row(23), "    Division by zero");
    EXPECT_EQ(t.console.cell(23, 5).colour, COLOUR_RED);

    // The second pass runs from the dialog on, as a first one would.
    ScreenTest retried;
    retried.folder.write("zero.var", star_file(zero, worked_example_lines()));
    run_phase_diagram(retried, "zero\r1\rstar\r1\r");
    EXPECT_TRUE(point_at(retried, 219, Y_OF_11)) << retried.screen();
    EXPECT_EQ(retried.row(6), std::string(29, ' ') + "Phase Graphic");
}

TEST(PhaseDiagram, AnObservationWithoutAJulianDateEndsThePlot) {
    ScreenTest t;
    run_phase_diagram(t, "star\r1\r", {jd_line("2450123.5000"), "clouds", jd_line("2449990.0000")});
    EXPECT_TRUE(point_at(t, 219, Y_OF_11));
    EXPECT_FALSE(point_at(t, 162, Y_OF_11));
    EXPECT_EQ(t.row(6), std::string(29, ' ') + "Phase Graphic");
}

TEST(PhaseDiagram, AFirstObservationWithoutAJulianDateLeavesAnEmptyFrame) {
    ScreenTest t;
    run_phase_diagram(t, "star\r1\r", {"clouds", jd_line("2450123.5000")});
    EXPECT_FALSE(point_at(t, 219, Y_OF_11));
    EXPECT_EQ(t.pixel(90, 250), COLOUR_GREEN);
    EXPECT_EQ(t.pixel(305, 405), COLOUR_GREEN);
    EXPECT_EQ(t.row(6), std::string(29, ' ') + "Phase Graphic");
    EXPECT_EQ(t.row(7), "      10.0");
    EXPECT_EQ(t.row(4), "Period  : 3.5 days");
}

}  // namespace
}  // namespace kq
