#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_kq.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using test::run_kq;
using test::TempFolder;

std::string demo_file(const std::string& name) {
    std::ifstream in(fs::path(KQ_DEMO_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo's download imported as a user would: the star file gains the observer's new
// estimates, its old self is rleo.bak, the others' go to rleo.aav, and the light curve
// then draws them.
TEST(ImportEndToEnd, TheDemoDownloadGoesIntoTheStarFileAndRleoAav) {
    TempFolder folder;
    for (const char* name : {"Observer.dat", "rleo.var", "aavsodata.txt"}) {
        folder.write(name, demo_file(name));
    }
    const auto run = run_kq("Iaavsodata.txt\rrleo\rYMGrleo\r");
    const auto rows = run.rows();
    ASSERT_EQ(rows.size(), 30u) << run.text_dump;
    EXPECT_EQ(rows[28].substr(0, 13), "    rleo.aav:") << run.text_dump;
    EXPECT_EQ(folder.read("rleo.bak"), demo_file("rleo.var"));
    EXPECT_GT(folder.read("rleo.var").size(), demo_file("rleo.var").size());
    EXPECT_TRUE(folder.exists("rleo.aav"));
}

}  // namespace
}  // namespace kq
