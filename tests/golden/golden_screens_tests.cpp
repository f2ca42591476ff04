// Golden screens: the whole 80 x 30 text grid, the colour of every cell and a digest of
// the pixels, for each screen's main states, kept in tests/golden/screens. A change to
// any row fails here, asserted elsewhere or not. After a change that is meant, the
// files are written anew with
//
//   KQ_UPDATE_GOLDEN=1 build/dev/tests/kq_golden_tests
//
// and the difference is read in `git diff` before it is committed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "functions/menu_table.h"
#include "platform/console.h"
#include "platform/key_source.h"
#include "platform/memory_file_system.h"
#include "platform/png_writer.h"
#include "platform/printer.h"
#include "platform/run_time_error.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN_DIR = fs::path(KQ_GOLDEN_DIR);

// The nine answers of the observer profile.
const std::string PROFILE_ANSWERS =
    "Star Friends\rAnn Observer\r1 Main St\rSpringfield\rIL\rUSA\r62701\rOBS\r20cm reflector\r";
// The nine questions of Make New File after the name.
const std::string NEW_STAR_ANSWERS = "Mira\rOMICET\r021403\rM\r2460000.0\r332\r3.4\r9.3\rAAVSO b\r";
const std::string ESTIMATE = "2024\r10\r14\r2130\r2.5\r2.1\r2.6\rA\rclear\r";

struct GoldenCase {
    const char* name;
    std::string keys;  // from the start of the program
    bool first_run = false;
    const char* removed = nullptr;  // a demo file taken out of the folder for the case
    const char* added = nullptr;    // a file of tests/golden/fixtures put in for the case
};

// A failing case names itself in the test's output, not as a dump of its bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<GoldenCase> CASES = {
    {"menu", ""},
    {"exit_question", "x"},
    {"first_run_profile", "", true},
    {"help", "h"},
    {"make_new_file_name", "m"},
    {"make_new_file_confirm", "mmira\r" + NEW_STAR_ANSWERS},
    {"update_file_name", "u"},
    {"update_file_continue", "ualgol\r" + ESTIMATE},
    // In the middle of an estimate: the brighter comparison star asked.
    {"update_file_mid_entry", "ualgol\r2024\r10\r14\r2130\r2.5\r"},
    // Refusals of Update File at their places, the reason at row 23.
    {"update_file_date_refused", "ualgol\r2024\r13\r"},
    {"update_file_magnitude_refused", "ualgol\r2024\r10\r14\r2130\r25.5\r"},
    {"update_file_comma_refused", "ualgol\r2024\r10\r14\r2130\r2.5\r2.1\r2.6\rA\rmoon, haze\r"},
    {"update_file_outside_header_range", "ualgol\r2024\r10\r14\r2130\r0.5\r"},
    {"update_file_remarks_cut",
     "ualgol\r2024\r10\r14\r2130\r2.5\r2.1\r2.6\rA\rthin clouds low in the east\r"},
    {"remarks_code_table", "ualgol\r2024\r10\r14\r2130\r2.5\r2.1\r2.6\r\\\r"},
    {"list_files", "l"},
    {"show_observations_name", "s"},
    {"show_observations_listing", "salgol\r"},
    {"light_curve_name", "g"},
    {"light_curve_drawn", "galgol\r"},
    // R Leo's fainter-than estimate, an arrowhead.
    {"light_curve_fainter_than", "grleo\r"},
    // Other observers' estimates in grey behind the observer's.
    {"light_curve_others", "grleo\r", false, nullptr, "rleo.aav"},
    // Two typing slips (78.0, 0.9) that fall off the screen, counted on row 30.
    {"light_curve_outside", "grleotypo\r", false, nullptr, "rleotypo.var"},
    {"phase_diagram_phase_question", "pdeltacep\r"},
    {"phase_diagram_drawn", "pdeltacep\r1\r"},
    {"find_period_dialog", "f"},
    {"find_period_longest_question", "fdeltacep\r\r"},
    {"find_period_result", "fdeltacep\r\r\r"},
    {"find_period_phase_diagram", "fdeltacep\r\r\r1"},
    {"find_period_doubled", "fdeltacep\r\r\rd"},
    {"find_period_write_question", "fdeltacep\r\r\rw"},
    {"find_period_written", "fdeltacep\r\r\rwy"},
    {"ea_minimum_name", "v"},
    {"ea_minimum_drawn", "valgol\r"},
    {"times_of_minima_name", "t"},
    {"times_of_minima_list", "talgol\r"},
    {"times_of_minima_night", "talgol\r1\r"},
    {"times_of_minima_o_minus_c", "talgol\rg\r"},
    {"times_of_minima_replace_question", "talgol\rg\ru"},
    {"times_of_minima_elements_written", "talgol\rg\ruy"},
    {"times_of_minima_minima_written", "talgol\rw\r"},
    {"correct_observations_name", "c"},
    {"correct_observations_list", "crleoslip\r", false, nullptr, "rleoslip.var"},
    {"correct_observations_refused", "crleoslip\rx\r", false, nullptr, "rleoslip.var"},
    {"correct_observations_chosen", "crleoslip\r61\r", false, nullptr, "rleoslip.var"},
    {"correct_observations_edit", "crleoslip\r61\re", false, nullptr, "rleoslip.var"},
    // The old magnitude 78.0 kept by Enter is held to the entry's range.
    {"correct_observations_kept_value_refused", "crleoslip\r55\re\r\r\r\r\r", false, nullptr,
     "rleoslip.var"},
    {"correct_observations_replace_question", "crleoslip\r61\re\r1\r\r\r\r\r\r\r\r", false, nullptr,
     "rleoslip.var"},
    {"correct_observations_replaced", "crleoslip\r61\re\r1\r\r\r\r\r\r\r\ry", false, nullptr,
     "rleoslip.var"},
    {"correct_observations_delete_question", "crleoslip\r60\rd", false, nullptr, "rleoslip.var"},
    {"correct_observations_sort_question", "crleoslip\rs\r", false, nullptr, "rleoslip.var"},
    {"print_file_name", "r"},
    {"print_file_question", "ralgol\r"},
    {"print_file_printed", "ralgol\rp"},
    {"report_dialog", "a"},
    {"report_confirm", "a2024\r10\rN\r7\r"},
    {"report_made", "a2024\r10\rN\r7\rY"},
    {"export_name", "o"},
    {"export_output_name", "oalgol\r"},
    {"export_made", "oalgol\rout.txt\r"},
    {"reorder_file_name", "d"},
    {"rewrite_profile", "e"},
    {"rewrite_profile_confirm", "e" + PROFILE_ANSWERS},
    {"import_questions", "iaavsodata.txt\r"},
    {"import_summary", "iaavsodata.txt\rrleo\r"},
    {"import_done", "iaavsodata.txt\rrleo\ry"},
    {"import_not_an_aavso_data_file", "ialgol.var\r"},
    {"import_star_file_not_found", "iaavsodata.txt\rnostar\r"},
    {"import_no_header", "iaavsodata.txt\rnotes\r", false, nullptr, "notes.var"},
    {"refusal_file_not_found", "gnostar\r"},
    // The refusal at row 23 under a graph's question asked again.
    {"refusal_bad_period_range", "fdeltacep\rtwo\r"},
    // The error screen at rows 21 and 22 over the report's dialog, whose star list is gone.
    {"error_screen_report", "a2024\r10\rE\r7\rY", false, "listaae.dat"},
    // A star file named in the list is gone: the message names it.
    {"error_screen_report_star_file", "a2024\r10\rN\r7\rY", false, "rleo.var"},
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo folder, in memory: nothing of a run touches the disk.
void put_demo_folder(MemoryFileSystem& files, const GoldenCase& c) {
    for (const auto& entry : fs::directory_iterator(KQ_DEMO_DIR)) {
        const std::string name = entry.path().filename().string();
        const bool removed =
            (c.first_run && name == "Observer.dat") || (c.removed != nullptr && name == c.removed);
        if (!removed) {
            files.put(name, read_file(entry.path()));
        }
    }
    if (c.added != nullptr) {
        files.put(c.added, read_file(fs::path(KQ_GOLDEN_FIXTURES_DIR) / c.added));
    }
}

// FNV-1a over the framebuffer's colour indices, row by row.
std::uint64_t pixel_digest(const Framebuffer& screen) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < SCREEN_HEIGHT_PX; ++y) {
        for (int x = 0; x < SCREEN_WIDTH_PX; ++x) {
            hash ^= static_cast<std::uint8_t>(screen.at(x, y));
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The text rows as they stand, then the colour of every cell (one hexadecimal digit a
// cell), then the pixels' digest.
std::string screen_dump(const Console& console) {
    std::string dump = console.text_dump();
    dump += "-- colours --\n";
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            dump += "0123456789abcdef"[console.cell(row, column).colour & 0xF];
        }
        dump += '\n';
    }
    std::ostringstream digest;
    digest << "-- pixels -- " << std::hex << pixel_digest(console.framebuffer()) << '\n';
    return dump + digest.str();
}

// What a case leaves on the screen: its dump and its pixels.
struct CaseScreen {
    std::string dump;
    Framebuffer pixels;
};

CaseScreen run_case(const GoldenCase& c) {
    MemoryFileSystem files(10'000'000);
    put_demo_folder(files, c);
    ScriptKeySource keys(c.keys);
    Console console(keys);
    MemoryPrinter printer;
    Session session(console, printer, files);
    try {
        start_program(session, main_menu_table());
        ADD_FAILURE() << c.name << ": the program ended before its keys did";
    } catch (const KeysExhausted&) {
        // The state the keys lead to, waiting for the next key.
    }
    return {screen_dump(console), console.framebuffer()};
}

// The first row that differs, for the failure message.
std::string first_difference(const std::string& expected, const std::string& actual) {
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 1;; ++line) {
        const bool more_wanted = static_cast<bool>(std::getline(want, want_line));
        const bool more_got = static_cast<bool>(std::getline(got, got_line));
        if (!more_wanted && !more_got) {
            return "no difference";
        }
        if (!more_wanted || !more_got || want_line != got_line) {
            return "line " + std::to_string(line) + "\n  golden: " + want_line +
                   "\n  now:    " + got_line;
        }
    }
}

// A screen that differs from its golden file is written beside the build's test output,
// its dump and its picture, so that the difference can be read and seen.
std::string write_actual(const std::string& name, const CaseScreen& screen) {
    const fs::path folder = fs::path(KQ_GOLDEN_ACTUAL_DIR);
    fs::create_directories(folder);
    const fs::path dump = folder / (name + ".txt");
    const fs::path picture = folder / (name + ".png");
    std::ofstream(dump, std::ios::binary) << screen.dump;
    write_png(picture.string(), screen.pixels);
    return "the screen now: " + dump.string() + " and " + picture.string();
}

class GoldenScreen : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreen, MatchesItsDump) {
    // The file list shows the current folder: the same one on every machine.
    const fs::path previous = fs::current_path();
    fs::current_path("/");
    const CaseScreen actual = run_case(GetParam());
    fs::current_path(previous);

    const std::string name = GetParam().name;
    const fs::path path = GOLDEN_DIR / (name + ".txt");
    if (std::getenv("KQ_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual.dump;
        return;
    }
    // A missing file fails: new golden files are written only on request.
    ASSERT_TRUE(fs::exists(path)) << path << " is missing: run with KQ_UPDATE_GOLDEN=1 ("
                                  << write_actual(name, actual) << ")";
    const std::string expected = read_file(path);
    EXPECT_TRUE(expected == actual.dump)
        << name << ": " << first_difference(expected, actual.dump) << "\n"
        << write_actual(name, actual);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kq
