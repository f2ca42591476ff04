#include "graphs/find_period.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "app/frame.h"
#include "graphs/graph_test_files.h"
#include "graphs/period_observations.h"
#include "graphs/periodogram_screen.h"
#include "period/period_search.h"
#include "platform/run_time_error.h"
#include "support/screen_test.h"

namespace kq {
namespace {

using test::GraphStarHeader;
using test::jd_line;
using test::run_until_keys_end;
using test::ScreenTest;
using test::star_file;

constexpr double FIXTURE_PERIOD = 2.5;
constexpr double FIXTURE_SPAN = 100;  // from 2450000.0 to 2450100.0
constexpr const char* ANSWER_DEFAULTS = "star\r\r\r";

// 60 estimates of a sinusoid of 2.5 days on uneven dates from 2450000.0 to 2450100.0,
// magnitudes to a tenth as the observer writes them, and one fainter-than estimate that
// the search leaves out.
std::vector<std::string> fixture_observations() {
    constexpr int COUNT = 60;
    std::vector<std::string> lines;
    for (int i = 0; i < COUNT; ++i) {
        const double unevenness = i == COUNT - 1 ? 0 : 0.8 * std::fmod(i * 0.618034, 1.0);
        const double day = FIXTURE_SPAN * (i + unevenness) / (COUNT - 1);
        const double magnitude = 11.0 + 0.8 * std::sin(2 * std::numbers::pi * day / FIXTURE_PERIOD);
        char jd_text[16];
        char magnitude_text[8];
        std::snprintf(jd_text, sizeof jd_text, "%.4f", 2450000.0 + day);
        std::snprintf(magnitude_text, sizeof magnitude_text, "%4.1f", magnitude);
        lines.push_back(jd_line(jd_text, magnitude_text));
        if (i == COUNT / 2) {
            lines.push_back(test::observation_line("05/11/2001", "21:10", jd_text, " 7.0", true));
        }
    }
    return lines;
}

std::string fixture_file(const GraphStarHeader& header = {}) {
    return star_file(header, fixture_observations());
}

Periodogram fixture_periodogram(ScreenTest& t) {
    const PeriodObservations observations = read_period_observations(t.files, "star.var");
    PeriodSearchRequest request;
    request.jd = observations.jd;
    request.magnitude = observations.magnitude;
    request.columns = periodogram_layout::CURVE_COLUMNS;
    return search_periods(request);
}

TEST(FindPeriod, Prints) {
    ScreenTest t(ANSWER_DEFAULTS);
    t.session.profile = test::sample_profile();
    t.folder.write("star.var", fixture_file());
    EXPECT_TRUE(run_until_keys_end([&] { find_period(t.session); }));
    std::printf("%s\n", t.screen().c_str());
}

}  // namespace
}  // namespace kq
