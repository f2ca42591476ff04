#include "report/import_aavso_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/key_source.h"
#include "report/aavso_test_files.h"
#include "report/report_test_files.h"
#include "support/screen_test.h"

namespace kq {
namespace {

using test::run_until_keys_end;
using test::ScreenTest;

const std::string R_LEO = test::variable_line("0940+11", "R Leo", "R LEO");
const std::string STAR = test::star_file(
    R_LEO, "AAVSO b",
    {test::observation("20/10/2023", " 4:20", "2460237.6806", " 9.6", "10.1", " ", " 9.9")});

std::string download() {
    test::DownloadLine held;
    held.jd = "2460237.6806";
    held.observer = "XYZ";
    test::DownloadLine mine = held;
    mine.jd = "2460240.6806";
    test::DownloadLine theirs;
    theirs.jd = "2460241.6806";
    test::DownloadLine ccd = theirs;
    ccd.band = "V";
    return test::joined(
        {test::DOWNLOAD_HEADER, test::download_line(held), test::download_line(mine),
         test::download_line(ccd), test::download_line(theirs)},
        "\r\n");
}

void put_files(ScreenTest& t) {
    t.folder.write("rleo.var", STAR);
    t.folder.write("aavsodata.txt", download());
}

TEST(ImportAavsoData, SummarisesAndWritesBothFilesAfterY) {
    ScreenTest t("aavsodata.txt\rrleo\rY");
    put_files(t);
    EXPECT_TRUE(run_until_keys_end([&] { import_aavso_data(t.session); }));
    EXPECT_EQ(t.row(13), "    Read 4 lines: 3 visual estimates of R LEO") << t.screen();
    EXPECT_EQ(t.row(14),
              "    1 left out: other stars, not visual, discrepant or bad (first: line 4)");
    EXPECT_EQ(t.row(15), "    Yours (XYZ): 2, of which 1 is already in rleo.var");
    EXPECT_EQ(t.row(16), "    By other observers: 1");
    EXPECT_EQ(t.row(18), "    Add 1 estimate to rleo.var and write 1 to rleo.aav ? [Y/N]");
    EXPECT_EQ(t.row(20), "    Done: rleo.var holds 2 estimates; the file before is rleo.bak");
    EXPECT_EQ(t.row(21), "    [M] menu");
    EXPECT_EQ(t.folder.read("rleo.bak"), STAR);
    EXPECT_EQ(t.folder.read("rleo.var").size(), STAR.size() + 84);
    EXPECT_TRUE(t.folder.read("rleo.aav")
                    .starts_with(test::crlf_lines(test::star_header(R_LEO, "AAVSO b"))));
}

TEST(ImportAavsoData, NOrEscapeWritesNothing) {
    for (const char* keys :
         {"aavsodata.txt\rrleo\rN", "\x1b", "aavsodata.txt\r\x1b", "aavsodata.txt\rrleo\r\x1b"}) {
        ScreenTest t(keys);
        put_files(t);
        bool escaped = false;
        try {
            const bool ran_out = run_until_keys_end([&] { import_aavso_data(t.session); });
            EXPECT_FALSE(ran_out) << keys;
        } catch (const EscapePressed&) {
            escaped = true;
        }
        EXPECT_EQ(escaped, std::string_view(keys).ends_with('\x1b')) << keys;
        EXPECT_EQ(t.folder.read("rleo.var"), STAR) << keys;
        EXPECT_FALSE(t.files.exists("rleo.bak")) << keys;
        EXPECT_FALSE(t.files.exists("rleo.aav")) << keys;
    }
}

TEST(ImportAavsoData, RefusesNamesAndFilesAtTheirQuestionsAndAsksAgain) {
    const struct {
        const char* keys;
        int row;
        const char* question;
        const char* refusal;
    } cases[] = {
        {"nothere.txt\r", 9, "    File to import?", "File not found"},
        {"a/b\r", 9, "    File to import?", "Bad file name"},
        {"rleo.var\r", 9, "    File to import?", "Not an AAVSO data file"},
        {"aavsodata.txt\rnostar\r", 11, "    Star File Name?", "File not found"},
        {"aavsodata.txt\rnotes\r", 11, "    Star File Name?", "No header in the star file"},
    };
    for (const auto& c : cases) {
        ScreenTest t(c.keys);
        put_files(t);
        t.folder.write("notes.var", "Some notes\r\n");
        EXPECT_TRUE(run_until_keys_end([&] { import_aavso_data(t.session); })) << c.keys;
        EXPECT_EQ(t.row(c.row), c.question) << c.keys << "\n" << t.screen();
        EXPECT_EQ(t.row(23), std::string("    ") + c.refusal) << c.keys;
    }
}

TEST(ImportAavsoData, AFailedWriteShowsItsMessageAndKeepsTheStarFile) {
    ScreenTest t("aavsodata.txt\rrleo\rY");
    put_files(t);
    ASSERT_EQ(::symlink("elsewhere.txt", "rleo.aav"), 0);
    EXPECT_TRUE(run_until_keys_end([&] { import_aavso_data(t.session); }));
    EXPECT_EQ(t.row(23), "    Bad file name") << t.screen();
    EXPECT_EQ(t.row(18), "    Add 1 estimate to rleo.var and write 1 to rleo.aav ? [Y/N]");
    EXPECT_EQ(t.folder.read("rleo.var"), STAR);
    EXPECT_FALSE(t.files.exists("elsewhere.txt"));
}

TEST(ImportAavsoData, SaysSoWhenThereIsNothingToImport) {
    ScreenTest t("aavsodata.txt\rrleo\rM");
    t.folder.write("rleo.var", STAR);
    test::DownloadLine held;
    held.jd = "2460237.6806";
    held.observer = "XYZ";
    t.folder.write("aavsodata.txt",
                   test::joined({test::DOWNLOAD_HEADER, test::download_line(held)}, "\n"));
    EXPECT_FALSE(run_until_keys_end([&] { import_aavso_data(t.session); }));
    EXPECT_EQ(t.row(18), "    Nothing to add to rleo.var and none by other observers: [M] menu");
    EXPECT_EQ(t.folder.read("rleo.var"), STAR);
    EXPECT_FALSE(t.files.exists("rleo.bak"));
}

}  // namespace
}  // namespace kq
