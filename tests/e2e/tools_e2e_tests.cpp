#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_kq.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::run_kq;
using test::TempFolder;

const char* const STAR_FILE =
    "     Star Friends\r\n \r\nVariable: 0214-03  Mira Ceti                o Cet\r\n"
    "Type    : M\r\nEpoch   : 2444839\r\nPeriod  : 331.96\r\nMag.Max.: 3.4\r\nMag.Min.: 9.3\r\n"
    "Chart   : AAVSO b\r\nObserver: Ann Observer\r\n \r\n"
    "--------------------------------------------------------------\r\n"
    "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks\r\n"
    "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  \r\n"
    "--------------------------------------------------------------\r\n"
    "12/11/2001  21: 5  2452226.3785  10.2 10.9     10.6  A                              \r\n"
    "13/11/2001  20:40  2452227.3611  10.2 10.9    <10.9                                 \r\n"
    "\r\n"
    "14/11/2001  19:55  2452228.3299   9.8 10.2      9.9  B        clouds              \r\n"
    "\r\n";

TEST(ToolsEndToEnd, ListFilesWithoutStarFilesShowsTheErrorAndGoesBackToTheMenu) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    const auto at_error = run_kq("L");
    EXPECT_EQ(at_error.exit_status, 3);
    const auto rows = at_error.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[20], "    File not found") << at_error.text_dump;
    EXPECT_EQ(rows[21], "    [M] to return to menu");

    const auto back = run_kq("LmXY");
    EXPECT_EQ(back.exit_status, 0);
    EXPECT_EQ(back.rows()[6],
              std::string(24, ' ') + "Help" + std::string(24, ' ') + "Correct Observations");
}

TEST(ToolsEndToEnd, HelpWithoutItsFileShowsTheErrorUnderTheFrame) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    const auto run = run_kq("h");
    EXPECT_EQ(run.exit_status, 3);
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[20], "    File not found") << run.text_dump;
}

TEST(ToolsEndToEnd, PrintFileSendsTheFieldsToThePrinter) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    folder.write("mira.var", STAR_FILE);
    const auto run = run_kq("rmira\rPMXY");
    EXPECT_EQ(run.exit_status, 0);
    std::istringstream printed(run.printed);
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 20u) << run.printed;
    EXPECT_EQ(lines[0], "Star Friends");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[15], "12/11/2001  21: 5  2452226.3785  10.2 10.9     10.6  A");
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "14/11/2001  19:55  2452228.3299   9.8 10.2      9.9  B        clouds");
}

TEST(ToolsEndToEnd, ReorderThenExportThenShow) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    folder.write("mira.var", STAR_FILE);
    // Reorder, export to "mira.txt", then show the reordered file.
    const auto run = run_kq(
        "dmira\r"
        "omira\rmira.txt\rM"
        "smira\r");
    EXPECT_EQ(run.exit_status, 3);
    EXPECT_EQ(folder.read("mira.txt"),
              "2452226.3785   10.6\r\n2452227.3611  <10.9\r\n2452228.3299    9.9\r\n");
    const std::string reordered = folder.read("mira.var");
    EXPECT_EQ(reordered.find("\r\n\r\n\r\n"), std::string::npos);
    EXPECT_NE(reordered.find("Observer: Ann Observer\r\n\r\n----"), std::string::npos) << reordered;
    EXPECT_FALSE(folder.exists("temp.dat"));
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], "Star Friends");
    EXPECT_EQ(rows[15], "12/11/2001  21: 5  2452226.3785  10.2 10.9     10.6  A");
    EXPECT_EQ(rows[16], "13/11/2001  20:40  2452227.3611  10.2 10.9    <10.9");
    EXPECT_EQ(rows[17], "14/11/2001  19:55  2452228.3299   9.8 10.2      9.9  B        clouds");
    EXPECT_EQ(rows[18], "");
    EXPECT_EQ(rows[26], "[C] to continue");
}

}  // namespace
}  // namespace kq
