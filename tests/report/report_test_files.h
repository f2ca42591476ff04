#pragma once

// Star files and star lists for the report tests, written out column by column as
// Make New File and Update File lay them down.

#include <string>
#include <vector>

namespace kq::test {

inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

inline std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) {
        content += line + "\r\n";
    }
    return content;
}

// The "Variable: " header line: designation from column 11, name from column 20,
// code from column 45.
inline std::string variable_line(const std::string& designation, const std::string& name,
                                 const std::string& code) {
    return padded(padded("Variable: " + designation, 19) + name, 44) + code;
}

// The 15 header lines of a star file.
inline std::vector<std::string> star_header(const std::string& variable, const std::string& chart) {
    const std::string hyphens(62, '-');
    return {
        "     Star Friends",
        " ",
        variable,
        "Type    : M",
        "Epoch   : 2444164",
        "Period  : 310",
        "Mag.Max.: 5.8",
        "Mag.Min.: 14.0",
        "Chart   : " + chart,
        "Observer: Ann Observer",
        " ",
        hyphens,
        "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks",
        "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  ",
        hyphens,
    };
}

// One 82-character observation line; the numbers come already formatted ("##.#" for
// the magnitudes), mark is "<" for a fainter-than estimate or " ".
inline std::string observation(const std::string& date, const std::string& time,
                               const std::string& jd, const std::string& brighter,
                               const std::string& fainter, const std::string& mark,
                               const std::string& magnitude, const std::string& code = "",
                               const std::string& remarks = "") {
    return date + "  " + time + "  " + jd + "  " + brighter + " " + fainter + "    " + mark +
           magnitude + "  " + padded(code, 8) + " " + padded(remarks, 20);
}

inline std::string star_file(const std::string& variable, const std::string& chart,
                             const std::vector<std::string>& observations) {
    auto lines = star_header(variable, chart);
    lines.insert(lines.end(), observations.begin(), observations.end());
    return crlf_lines(lines);
}

}  // namespace kq::test
