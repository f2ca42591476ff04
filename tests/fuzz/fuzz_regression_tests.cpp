// Replays, in every build, each fuzz target's seed inputs and the inputs kept from
// earlier findings (tests/fuzz/regressions/<target>/), so that a fixed fault stays
// fixed without the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_input.h"
#include "targets.h"

namespace kq::fuzz {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void replay_folder(FuzzTarget target, const fs::path& folder) {
    if (!fs::is_directory(folder)) {
        return;
    }
    for (const auto& input : fs::directory_iterator(folder)) {
        SCOPED_TRACE(input.path().string());
        try {
            target(slurp(input.path()));
        } catch (const PropertyViolation& violation) {
            ADD_FAILURE() << violation.what();
        }
    }
}

TEST(FuzzRegressions, EveryKeptInputAndSeedPassesItsTarget) {
    const fs::path source = KQ_SOURCE_DIR;
    for (const auto& [name, target] : fuzz_targets()) {
        SCOPED_TRACE(name);
        replay_folder(target, source / "fuzz" / "corpus" / name);
        replay_folder(target, source / "tests" / "fuzz" / "regressions" / name);
    }
}

}  // namespace
}  // namespace kq::fuzz
