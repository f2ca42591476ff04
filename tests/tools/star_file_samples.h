#pragma once

#include <string>
#include <vector>

namespace kq::test {

// Star file text for the utility tests, laid out at the columns the program writes.

inline std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The 15 header lines, as Make New File writes them for the association "Star Friends".
inline std::vector<std::string> sample_header() {
    const std::string rule(62, '-');
    return {"     Star Friends",
            " ",
            "Variable: 0214-03  Mira Ceti                o Cet",
            "Type    : M",
            "Epoch   : 2444839",
            "Period  : 331.96",
            "Mag.Max.: 3.4",
            "Mag.Min.: 9.3",
            "Chart   : AAVSO b",
            "Observer: Ann Observer",
            " ",
            rule,
            "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks",
            "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  ",
            rule};
}

inline std::string fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// An 82-character observation line; `mark` is ' ' or '<'.
inline std::string observation_line(const std::string& date, const std::string& time,
                                    const std::string& jd, const std::string& brighter,
                                    const std::string& fainter, char mark,
                                    const std::string& magnitude, const std::string& code = "",
                                    const std::string& remarks = "") {
    return date + "  " + time + "  " + jd + "  " + brighter + " " + fainter + "    " + mark +
           magnitude + "  " + fit(code, 8) + " " + fit(remarks, 20);
}

// The observation of 12 November 2001 at 21 h 5 min, magnitude 10.6.
inline std::string november_observation(char mark = ' ', const std::string& remarks = "") {
    return observation_line("12/11/2001", "21: 5", "2452226.3785", "10.2", "10.9", mark, "10.6",
                            "A", remarks);
}

// Numbered observation lines, so that a test can tell every one apart.
inline std::vector<std::string> numbered_observations(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        const std::string day = (i % 28 + 1 < 10 ? "0" : "") + std::to_string(i % 28 + 1);
        lines.push_back(observation_line(
            day + "/03/2024", "21:30", "2460" + std::to_string(380 + i) + ".3958", " 9.8", "10.4",
            ' ', " 9." + std::to_string(i % 10), "", "obs " + std::to_string(i)));
    }
    return lines;
}

// A star file of the sample header followed by `observations` numbered observations.
inline std::string sample_star_file(int observations) {
    auto lines = sample_header();
    for (const auto& line : numbered_observations(observations)) {
        lines.push_back(line);
    }
    return crlf_lines(lines);
}

// A line as the field rule reads it back: without blanks at either end.
inline std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

}  // namespace kq::test
