#include <gtest/gtest.h>

#include "support/run_kq.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::run_kq;
using test::TempFolder;

const std::string RULE(62, '-');

TEST(KqStarFile, MakesAStarFileAndEntersTwoObservations) {
    TempFolder folder;
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    const std::string keys =
        // Make New File, confirmed.
        "M"
        "rcrb\r"
        "R CrB\r"
        "R CRB\r"
        "1544+28A\r"
        "RCB\r"
        "\r"
        "\r"
        "5.7\r"
        "14.8\r"
        "AAVSO\r"
        "Y"
        // Update File: the first estimate, then the same star on another date.
        "U"
        "rcrb\r"
        "2024\r5\r3\r"
        "2130\r"
        "11.5\r"
        "11.2\r"
        "11.8\r"
        "A\r"
        "clouds\r"
        "3"
        "2024\r12\r25\r"
        "905\r"
        "<10.4\r"
        "9.8\r"
        "10.4\r"
        "\r"
        "\r"
        "0"
        // Exit.
        "XY";
    const auto run = run_kq(keys);
    EXPECT_EQ(run.exit_status, 0) << run.text_dump;
    const std::string expected =
        "     Star Friends\r\n"
        " \r\n"
        "Variable: 1544+28A R CrB                    R CRB\r\n"
        "Type    : RCB\r\n"
        "Epoch   : \r\n"
        "Period  : \r\n"
        "Mag.Max.: 5.7\r\n"
        "Mag.Min.: 14.8\r\n"
        "Chart   : AAVSO\r\n"
        "Observer: Ann Observer\r\n"
        " \r\n" +
        RULE + "\r\n" +
        "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks\r\n"
        "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  \r\n" +
        RULE + "\r\n" +
        "03/05/2024  21:30  2460434.3958  11.2 11.8     11.5  A        clouds              \r\n"
        "25/12/2024   9: 5  2460669.8785   9.8 10.4    <10.4" +
        std::string(31, ' ') + "\r\n";
    EXPECT_EQ(folder.read("rcrb.var"), expected);
}

}  // namespace
}  // namespace kq
