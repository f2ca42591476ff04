#include "report/aavso_data_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/run_time_error.h"
#include "report/aavso_test_files.h"
#include "report/visual_file_format.h"
#include "text/file_field.h"

namespace kq {
namespace {

using test::DOWNLOAD_HEADER;
using test::download_line;
using test::DownloadLine;
using test::joined;

// A data line with its texts copied out of the reader.
struct Line {
    std::uint64_t number = 0;
    bool complete = false;
    std::string star, jd, magnitude, band, observer, codes, comp1, comp2, comments, validation;

    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "line " << l.number << (l.complete ? "" : " (incomplete)") << ": [" << l.star
               << "|" << l.jd << "|" << l.magnitude << "|" << l.band << "|" << l.observer << "|"
               << l.codes << "|" << l.comp1 << "|" << l.comp2 << "|" << l.comments << "|"
               << l.validation << "]";
}

struct Read {
    AavsoFileFormat format;
    char delimiter;
    std::vector<Line> lines;
};

Read read_all(std::string content) {
    AavsoDataFile file(make_memory_reader(std::move(content)));
    Read read{file.format(), file.delimiter(), {}};
    AavsoDataLine l;
    while (file.read(l)) {
        read.lines.push_back({l.line_number, l.complete, std::string(l.star_name),
                              std::string(l.julian_date), std::string(l.magnitude),
                              std::string(l.band), std::string(l.observer_code),
                              std::string(l.comment_codes), std::string(l.first_comparison),
                              std::string(l.second_comparison), std::string(l.comments),
                              std::string(l.validation_flag)});
    }
    return read;
}

// The line that download_line() makes with these values, as read.
Line read_as(std::uint64_t number, const DownloadLine& d) {
    return {number,     true,    d.star,  d.jd,    d.magnitude, d.band,
            d.observer, d.codes, d.comp1, d.comp2, d.comments,  d.validation};
}

void expect_not_aavso(const std::string& content, const std::string& what) {
    try {
        read_all(content);
        ADD_FAILURE() << what << ": read without an error";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), NOT_AN_AAVSO_DATA_FILE) << what;
    }
}

TEST(AavsoDataDownload, ReadsTheLinesByTheColumnsOfItsHeaderLine) {
    const DownloadLine first;
    DownloadLine second;
    second.jd = "2460245.71180";
    second.magnitude = "<10.5";
    second.observer = "BXM";
    second.codes = "B";
    second.comments = "low";
    const Read read =
        read_all(joined({DOWNLOAD_HEADER, download_line(first), download_line(second)}, "\n"));
    EXPECT_EQ(read.format, AavsoFileFormat::DataDownload);
    EXPECT_EQ(read.delimiter, ',');
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0], read_as(2, first));
    EXPECT_EQ(read.lines[1], read_as(3, second));
}

TEST(AavsoDataDownload, FindsItsColumnsByNameWhateverTheirCaseBlanksAndOrder) {
    struct Case {
        const char* what;
        std::string content;
        Line expected;
    };
    const Line minimal{2, true, "R LEO", "2460237.6806", "9.9", "Vis.", "AOB", "", "", "", "", ""};
    const Case cases[] = {
        {"the five columns it needs, lower case",
         "jd,magnitude,band,observer code,star name\n"
         "2460237.6806,9.9,Vis.,AOB,R LEO\n",
         minimal},
        {"names with other blanks",
         " J D , Magni tude,BAND,ObserverCode,  Star  Name \n"
         "2460237.6806,9.9,Vis.,AOB,R LEO\n",
         minimal},
        {"another order, quoted names",
         "\"Star Name\",\"Band\",\"JD\",\"Observer Code\","
         "\"Magnitude\"\nR LEO,Vis.,2460237.6806,AOB,9.9\n",
         minimal},
        {"Comment Code without (s)",
         "JD,Magnitude,Band,Observer Code,Comment Code,Star Name\n"
         "2460237.6806,9.9,Vis.,AOB,Z,R LEO\n",
         {2, true, "R LEO", "2460237.6806", "9.9", "Vis.", "AOB", "Z", "", "", "", ""}},
        {"a line shorter than the optional columns",
         "JD,Magnitude,Band,Observer Code,Star Name,Comments,Validation Flag\n"
         "2460237.6806,9.9,Vis.,AOB,R LEO\n",
         minimal},
        {"a byte-order mark and blank lines first",
         "\xEF\xBB\xBF\r\n  \r\n" + DOWNLOAD_HEADER + "\r\n" + download_line({}) + "\r\n",
         read_as(4, {})},
    };
    for (const auto& c : cases) {
        const Read read = read_all(c.content);
        ASSERT_EQ(read.lines.size(), 1u) << c.what;
        EXPECT_EQ(read.lines[0], c.expected) << c.what;
    }
}

TEST(AavsoDataDownload, ReadsQuotedFieldsAsRfc4180) {
    struct Case {
        const char* what;
        std::string comments_field;  // as it stands in the file
        std::string comments;        // as read
    };
    const Case cases[] = {
        {"a comma inside quotes", "\"moon near, haze\"", "moon near, haze"},
        {"a doubled quote", "\"3\"\" finder\"", "3\" finder"},
        {"quotes and blanks around", "  \"  in quotes \"  ", "  in quotes"},
        {"an empty quoted field", "\"\"", ""},
        {"a quote inside an unquoted field", "3\" finder", "3\" finder"},
        {"a line end inside quotes", "\"two\r\nlines\"", "two\r\nlines"},
    };
    for (const auto& c : cases) {
        DownloadLine quoted;
        quoted.comments = c.comments_field;
        DownloadLine after;
        after.jd = "2460245.71180";
        const Read read = read_all(
            joined({DOWNLOAD_HEADER, download_line(quoted), download_line(after)}, "\r\n"));
        ASSERT_EQ(read.lines.size(), 2u) << c.what;
        DownloadLine expected = quoted;
        expected.comments = c.comments;
        EXPECT_EQ(read.lines[0], read_as(2, expected)) << c.what;
        // The line after it is numbered by the file's own lines.
        const std::uint64_t after_number = c.comments_field.find('\n') == std::string::npos ? 3 : 4;
        EXPECT_EQ(read.lines[1], read_as(after_number, after)) << c.what;
    }
}

TEST(AavsoDataDownload, ReadsTabSeparatedFilesAndEveryLineEnd) {
    DownloadLine first;
    first.comments = "moon near, haze";
    DownloadLine first_quoted = first;  // a comma-separated file needs the quotes
    first_quoted.comments = "\"moon near, haze\"";
    DownloadLine second;
    second.jd = "2460245.71180";
    std::string tab_header = DOWNLOAD_HEADER;
    std::ranges::replace(tab_header, ',', '\t');
    const std::string a = download_line(first_quoted);
    const std::string b = download_line(second);
    struct Case {
        const char* what;
        std::string content;
        std::uint64_t second_number;
    };
    const Case cases[] = {
        {"commas, CR LF", joined({DOWNLOAD_HEADER, a, b}, "\r\n"), 3},
        {"commas, LF", joined({DOWNLOAD_HEADER, a, b}, "\n"), 3},
        {"commas, CR", joined({DOWNLOAD_HEADER, a, b}, "\r"), 3},
        {"tabs, LF",
         joined({tab_header, download_line(first, '\t'), download_line(second, '\t')}, "\n"), 3},
        {"no line end after the last line", DOWNLOAD_HEADER + "\n" + a + "\n" + b, 3},
        {"a blank line between", DOWNLOAD_HEADER + "\r\n" + a + "\r\n \r\n" + b + "\r\n", 4},
    };
    for (const auto& c : cases) {
        const Read read = read_all(c.content);
        ASSERT_EQ(read.lines.size(), 2u) << c.what;
        EXPECT_EQ(read.lines[0], read_as(2, first)) << c.what;
        EXPECT_EQ(read.lines[1], read_as(c.second_number, second)) << c.what;
    }
    EXPECT_EQ(read_all(cases[3].content).delimiter, '\t');
}

TEST(AavsoDataDownload, MarksALineWithoutTheColumnsItNeedsOrWithAQuoteLeftOpen) {
    const Read read = read_all(DOWNLOAD_HEADER + "\n" + "2460237.68060,9.9,,,Vis.,AOB\n" +
                               download_line({}) + "\n" +
                               "2460245.7118,9.9,,,Vis.,AOB,,96,101,"
                               "X28338AB,\"open quote,0,,Z,,,,R LEO\nmore\n");
    ASSERT_EQ(read.lines.size(), 3u);
    EXPECT_FALSE(read.lines[0].complete);
    EXPECT_EQ(read.lines[0].number, 2u);
    EXPECT_TRUE(read.lines[1].complete);
    EXPECT_FALSE(read.lines[2].complete);
    EXPECT_EQ(read.lines[2].number, 4u);
}

TEST(AavsoDataDownload, RefusesWhatIsNoAavsoDataFile) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"an empty file", ""},
        {"blank lines only", "\r\n   \r\n"},
        {"a star file", "           Amateur Astronomers Club\r\n \r\nVariable: 0940+11  R Leo\r\n"},
        {"a header without Star Name",
         "JD,Magnitude,Band,Observer Code\n2460237.6806,9.9,Vis.,AOB\n"},
        {"a header without Band", "JD,Magnitude,Observer Code,Star Name\n"},
        {"a NUL in the header", std::string("JD,Magnitude,Band,Observer Code,Star Name\0\n", 43)},
        {"a NUL in a data line",
         DOWNLOAD_HEADER + "\n" + download_line({}) + "\n" + std::string("2460\0", 5) + "\n"},
        {"a control character", DOWNLOAD_HEADER + "\n\x01\x02\x03\n"},
        {"a PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
    };
    for (const auto& c : cases) {
        expect_not_aavso(c.content, c.what);
    }
}

TEST(AavsoDataDownload, RefusesALineOfMoreThanAMebibyte) {
    const std::string content =
        DOWNLOAD_HEADER + "\n" + std::string(LONGEST_LINE_BYTES + 1, 'x') + "\n";
    try {
        read_all(content);
        ADD_FAILURE() << "read without an error";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "Line too long");
    }
}

// Lines longer than the reader's buffer, and many of them, are read whole.
TEST(AavsoDataDownload, ReadsLinesAcrossTheBuffersEnd) {
    std::vector<std::string> lines = {DOWNLOAD_HEADER};
    DownloadLine l;
    l.comments = std::string(100000, 'c');
    for (int i = 0; i < 5; ++i) {
        lines.push_back(download_line(l));
    }
    DownloadLine quoted;
    quoted.comments = "\"" + std::string(70000, 'q') + ",\"";
    lines.push_back(download_line(quoted));
    const Read read = read_all(joined(lines, "\r\n"));
    ASSERT_EQ(read.lines.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read.lines[static_cast<std::size_t>(i)],
                  read_as(static_cast<std::uint64_t>(i + 2), l));
    }
    DownloadLine expected = quoted;
    expected.comments = std::string(70000, 'q') + ",";
    EXPECT_EQ(read.lines[5], read_as(7, expected));
}

TEST(AavsoDataDownload, SplitsAtEveryDelimiterWhereverItFallsInTheLine) {
    // Fields of every width from 0 to 40 with blanks and tabs around them, so that the
    // delimiters fall at every place of a 16-byte block, on its first and last byte, and
    // in the bytes after the last whole block; more fields after the last column read.
    const std::string header = "Star Name,JD,Magnitude,Band,Observer Code,Comments,Credit";
    std::vector<std::string> lines = {header};
    std::vector<Line> expected;
    const std::string pads[] = {"", " ", "\t ", "  \t"};
    for (std::size_t width = 0; width <= 40; ++width) {
        const std::string comments(width, 'c');
        const std::vector<std::string> fields = {
            "R LEO", "2460237.6806", "9.9", "Vis.", std::string(width % 5, 'X'), comments};
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            line += pads[(width + i) % 4] + fields[i] + pads[(width + 2 * i) % 4] + ",";
        }
        line += width % 2 == 0 ? "" : std::string(width, 'e') + ",,";
        lines.push_back(line);
        Line read;
        read.number = lines.size();
        read.complete = true;
        read.star = fields[0];
        read.jd = fields[1];
        read.magnitude = fields[2];
        read.band = fields[3];
        read.observer = fields[4];
        read.comments = comments;
        expected.push_back(read);
    }
    // A line that ends at the last column, without a delimiter after it.
    lines.push_back("R LEO,2460237.6806,9.9,Vis.,XYZ,no delimiter after these comments");
    Line last = expected.front();
    last.number = lines.size();
    last.observer = "XYZ";
    last.comments = "no delimiter after these comments";
    expected.push_back(last);
    EXPECT_EQ(read_all(joined(lines, "\n")).lines, expected);
}

std::string visual_file(const std::vector<std::string>& lines) {
    return joined(lines, "\r\n");
}

TEST(AavsoVisualFileFormat, ReadsWhatTheReportWritesForUpload) {
    VisualObservation first{"R LEO", "2460237.6806", "9.9",     "BL",
                            "96",    "101",          "AAVSO b", "low in twilight"};
    VisualObservation second{"R LEO", "2460245.7118", "<10.5", "", "", "", "", ""};
    std::vector<std::string> lines = visual_parameter_lines("AOB", ',');
    lines.push_back(visual_observation_line(first, ','));
    lines.push_back(visual_observation_line(second, ','));
    const Read read = read_all(visual_file(lines));
    EXPECT_EQ(read.format, AavsoFileFormat::VisualFileFormat);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0], (Line{7, true, "R LEO", "2460237.6806", "9.9", "", "AOB", "BL", "96",
                                   "101", "low in twilight", ""}));
    EXPECT_EQ(read.lines[1],
              (Line{8, true, "R LEO", "2460245.7118", "<10.5", "", "AOB", "", "", "", "", ""}));
}

TEST(AavsoVisualFileFormat, TakesEveryDelimiterItNamesAndPassesOverComments) {
    const Line expected{0,     true, "R LEO", "2460237.6806", "9.9",        "",
                        "XYZ", "B",  "96",    "101",          "moon, haze", ""};
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::uint64_t number;
    } cases[] = {
        {"tab",
         {"#TYPE=Visual", "#OBSCODE=XYZ", "#DELIM=tab", "#DATE=JD",
          "R LEO\t2460237.6806\t9.9\tB\t96\t101\tna\tmoon, haze"},
         5},
        {"pipe, lower case parameters",
         {"#type=visual", "#obscode=XYZ", "#delim=|",
          "R LEO|2460237.6806|9.9|B|96|101|na|moon, haze"},
         4},
        {"the word comma; notes to the line's end",
         {"#TYPE=VISUAL", "#OBSCODE= XYZ ", "#DELIM=comma", "#DATE=JD", "#OBSTYPE=Visual",
          "#NAME,DATE,MAG,COMMENTCODE,COMP1,COMP2,CHART,NOTES",
          "R LEO,2460237.6806,9.9,B,96,101,na,moon, haze"},
         7},
        {"comment and blank lines among the data",
         {"#TYPE=Visual", "#OBSCODE=XYZ", "#DELIM=;", "", "# a comment",
          "R LEO;2460237.6806;9.9;B;96;101;X28338AB;moon, haze", "#end"},
         6},
    };
    for (const auto& c : cases) {
        const Read read = read_all(visual_file(c.lines));
        ASSERT_EQ(read.lines.size(), 1u) << c.what;
        Line want = expected;
        want.number = c.number;
        EXPECT_EQ(read.lines[0], want) << c.what;
    }
}

TEST(AavsoVisualFileFormat, MarksALineOfTooFewFields) {
    const Read read = read_all(visual_file(
        {"#TYPE=Visual", "#OBSCODE=XYZ", "#DELIM=,", "R LEO,2460237.6806,9.9,B,96,101,na"}));
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_FALSE(read.lines[0].complete);
}

TEST(AavsoVisualFileFormat, RefusesParametersItCannotRead) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"no #TYPE", {"#OBSCODE=XYZ", "#DELIM=,", "R LEO,2460237.6806,9.9,na,na,na,na,na"}},
        {"the Extended format", {"#TYPE=Extended", "#OBSCODE=XYZ", "#DELIM=,"}},
        {"Excel dates", {"#TYPE=Visual", "#DATE=EXCEL", "#DELIM=,"}},
        {"a delimiter of two characters", {"#TYPE=Visual", "#DELIM=;;"}},
        {"no delimiter", {"#TYPE=Visual", "#DELIM="}},
        {"a comment only", {"# just a comment"}},
    };
    for (const auto& c : cases) {
        expect_not_aavso(visual_file(c.lines), c.what);
    }
}

}  // namespace
}  // namespace kq
