#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "support/screen_test.h"

namespace kq::test {

// The header values of a star file for the graph tests; the rest of the 15 lines are
// fixed. Each value is written after its 10-character label, as Make New File does.
struct GraphStarHeader {
    std::string designation_and_name = "0301+40  Algol                    BET PER";
    std::string epoch = "2450000.0";
    std::string period = "3.5";
    std::string mag_max = "10.2";
    std::string mag_min = "11.9";
};

// One 82-character observation line with its pieces at their columns: the date from
// column 1 ("05/11/2001"), the time from 13 ("21:10", " 9: 5"), the Julian Date from 20
// ("2452219.3819"), the magnitude from 48 (" 9.5", "11.6"), "<" at 47 when fainter.
inline std::string observation_line(std::string_view date, std::string_view time,
                                    std::string_view jd, std::string_view magnitude,
                                    bool fainter = false) {
    std::string line(82, ' ');
    line.replace(0, date.size(), date);
    line.replace(12, time.size(), time);
    line.replace(19, jd.size(), jd);
    line.replace(33, 9, "11.2 11.8");
    if (fainter) {
        line[46] = '<';
    }
    line.replace(47, magnitude.size(), magnitude);
    return line;
}

// An observation line that carries only a Julian Date and a magnitude that matter.
inline std::string jd_line(std::string_view jd, std::string_view magnitude = "11.0") {
    return observation_line("05/11/2001", "21:10", jd, magnitude);
}

// An observation line that carries only a time of day and a magnitude that matter.
inline std::string time_line(std::string_view time, std::string_view magnitude = "11.0",
                             std::string_view date = "05/11/2001") {
    return observation_line(date, time, "2452219.3819", magnitude);
}

// A star file of 15 header lines and the observation lines, every line ended by CR LF.
inline std::string star_file(const GraphStarHeader& header,
                             const std::vector<std::string>& observations) {
    const std::vector<std::string> header_lines = {
        "           Star Friends",
        " ",
        "Variable: " + header.designation_and_name,
        "Type    : EA",
        "Epoch   : " + header.epoch,
        "Period  : " + header.period,
        "Mag.Max.: " + header.mag_max,
        "Mag.Min.: " + header.mag_min,
        "Chart   : AAVSO a",
        "Observer: Ann Observer",
        " ",
        std::string(62, '-'),
        "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks",
        "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  ",
        std::string(62, '-'),
    };
    std::string text;
    for (const auto& line : header_lines) {
        text += line + "\r\n";
    }
    for (const auto& line : observations) {
        text += line + "\r\n";
    }
    return text;
}

// True when a plotted observation stands centred on (x, y): its pixel and the four
// pixels of the circle of radius 1 around it in colour 11, the diagonal corners not.
inline bool point_at(const ScreenTest& t, int x, int y) {
    const auto lit = [&](int px, int py) { return t.pixel(px, py) == COLOUR_LIGHT_CYAN; };
    return lit(x, y) && lit(x - 1, y) && lit(x + 1, y) && lit(x, y - 1) && lit(x, y + 1) &&
           !lit(x - 1, y - 1) && !lit(x + 1, y - 1) && !lit(x - 1, y + 1) && !lit(x + 1, y + 1);
}

}  // namespace kq::test
