// Escape at every question and one-key choice of every screen: the menu is back at once
// and the folder holds exactly what it held when the question was asked. Each case runs
// kq twice in a fresh folder: once with the keys that lead to the question (the script
// ends there, so the folder is as the question found it), once with Escape after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "support/run_kq.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::run_kq;
using test::TempFolder;

const std::string ESC = "\x1b";

const std::string HEADER_TOP =
    "           Star Friends\r\n \r\nVariable: 0301+40  Algol                    BET PER\r\n"
    "Type    : EA\r\n";
const std::string HEADER_BOTTOM =
    "Mag.Max.: 2.1\r\nMag.Min.: 3.4\r\nChart   : AAVSO a\r\nObserver: Ann Observer\r\n \r\n"
    "--------------------------------------------------------------\r\n"
    "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks\r\n"
    "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  \r\n"
    "--------------------------------------------------------------\r\n";
const std::string BLANKS_31(31, ' ');

// One night of Algol: for the graphs, the EA minimum and the report of November 2024.
const std::string ALGOL = HEADER_TOP + "Epoch   : 2445641.5135\r\nPeriod  : 2.867328\r\n" +
                          HEADER_BOTTOM + "05/11/2024  20:10  2460620.3403   2.0  2.5      2.2" +
                          BLANKS_31 + "\r\n05/11/2024  22:30  2460620.4375   2.9  3.4      3.2" +
                          BLANKS_31 + "\r\n";
// Two observations 1000 days apart page the light curve; no epoch refuses the phase.
const std::string LONG = HEADER_TOP + "Epoch   : \r\nPeriod  : \r\n" + HEADER_BOTTOM +
                         "05/11/2021  20:10  2459524.3403   2.0  2.5      2.2" + BLANKS_31 +
                         "\r\n05/11/2024  20:10  2460620.3403   2.0  2.5      2.2" + BLANKS_31 +
                         "\r\n";

void write_folder(const TempFolder& folder) {
    folder.write("Observer.dat", test::SAMPLE_PROFILE_FILE);
    folder.write("algol.var", ALGOL);
    folder.write("long.var", LONG);
    folder.write("Help.txt", "page one\r\n****\r\npage two\r\n");
    folder.write("listaav.dat", "algol.var\r\n");
    folder.write("out.txt", "an earlier export\r\n");
}

// Every file of the folder with its content, the test's own files left out.
std::map<std::string, std::string> folder_contents(const TempFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".test-")) {
            contents[name] = entry.is_regular_file() ? folder.read(name) : "(not a file)";
        }
    }
    return contents;
}

struct KeysRun {
    test::KqRun run;
    std::map<std::string, std::string> folder;
};

KeysRun run_in_fresh_folder(const std::string& keys) {
    TempFolder folder;
    write_folder(folder);
    KeysRun result{run_kq(keys), {}};
    result.folder = folder_contents(folder);
    return result;
}

std::string menu_screen() {
    static const std::string menu = run_in_fresh_folder("").run.text_dump;
    return menu;
}

struct EscapeCase {
    const char* question;
    std::string keys;  // from the menu to the question
};

// Escape at the question: the menu, and the folder as the question found it.
void expect_escape_leaves(const EscapeCase& c) {
    const KeysRun at_question = run_in_fresh_folder(c.keys);
    const KeysRun escaped = run_in_fresh_folder(c.keys + ESC);
    ASSERT_EQ(at_question.run.exit_status, 3) << c.question << "\n" << at_question.run.text_dump;
    EXPECT_NE(at_question.run.text_dump, menu_screen()) << c.question;
    EXPECT_EQ(escaped.run.exit_status, 3) << c.question;
    EXPECT_EQ(escaped.run.text_dump, menu_screen()) << c.question << "\n" << escaped.run.text_dump;
    EXPECT_EQ(escaped.folder, at_question.folder) << c.question;
}

// Escape where it keeps no meaning: nothing changes on the screen or in the folder.
void expect_escape_ignored(const EscapeCase& c) {
    const KeysRun waiting = run_in_fresh_folder(c.keys);
    const KeysRun escaped = run_in_fresh_folder(c.keys + ESC);
    EXPECT_EQ(escaped.run.exit_status, 3) << c.question;
    EXPECT_EQ(escaped.run.text_dump, waiting.run.text_dump) << c.question;
    EXPECT_EQ(escaped.folder, waiting.folder) << c.question;
}

// The table of a screen family: Escape leaves at the first cases and is ignored at the
// others.
void expect_escape(std::span<const EscapeCase> leaving, std::span<const EscapeCase> ignored = {}) {
    for (const auto& c : leaving) {
        expect_escape_leaves(c);
    }
    for (const auto& c : ignored) {
        expect_escape_ignored(c);
    }
}

const std::string NINE_STAR_VALUES =
    "Algol\rBET PER\r0301+40\rEA\r2445641.5\r2.8673\r2.1\r3.4\rAAVSO\r";

TEST(EscapeEndToEnd, MakeNewFileAndUpdateFile) {
    const std::string date = "ualgol\r2024\r11\r5\r";
    const std::string estimate = date + "2130\r2.5\r2.2\r2.8\r";
    const EscapeCase cases[] = {
        {"Make New File: New File Name", "mne"},
        {"Make New File: Star Name", "mnew\r"},
        {"Make New File: Star Code", "mnew\rAlgol\r"},
        {"Make New File: Designation", "mnew\rAlgol\rBET PER\r"},
        {"Make New File: Star Type", "mnew\rAlgol\rBET PER\r0301+40\r"},
        {"Make New File: Epoch", "mnew\rAlgol\rBET PER\r0301+40\rEA\r"},
        {"Make New File: Period", "mnew\rAlgol\rBET PER\r0301+40\rEA\r2445641.5\r"},
        {"Make New File: Magnitude Maximum", "mnew\rAlgol\rBET PER\r0301+40\rEA\r2445641.5\r2.8\r"},
        {"Make New File: Magnitude Minimum",
         "mnew\rAlgol\rBET PER\r0301+40\rEA\r2445641.5\r2.8\r2.1\r"},
        {"Make New File: Chart", "mnew\rAlgol\rBET PER\r0301+40\rEA\r2445641.5\r2.8\r2.1\r3.4\r"},
        {"Make New File: Is data OK", "mnew\r" + NINE_STAR_VALUES},
        {"Make New File: File exists, replace", "malgol\r" + NINE_STAR_VALUES + "y"},
        {"Update File: File Name", "ual"},
        {"Update File: File Name after File not found", "unosuch\r"},
        {"Update File: year", "ualgol\r"},
        {"Update File: month", "ualgol\r2024\r"},
        {"Update File: day", "ualgol\r2024\r11\r"},
        {"Update File: U.T.", date},
        {"Update File: Magnitude", date + "2130\r"},
        {"Update File: Comp. Star Brighter", date + "2130\r2.5\r"},
        {"Update File: Comp. Star Fainter", date + "2130\r2.5\r2.2\r"},
        {"Update File: Remarks Code", estimate},
        {"Update File: Remarks Code at the table", estimate + "\\\r"},
        {"Update File: Remarks", estimate + "A\r"},
        {"Update File: continue menu (the line written stays)", estimate + "A\rclouds\r"},
        {"Update File: U.T. after continue 1", estimate + "A\rclouds\r1"},
        {"Update File: year after continue 3", estimate + "A\rclouds\r3"},
        {"Update File: File Name after continue 4", estimate + "A\rclouds\r4"},
    };
    expect_escape(cases);
}

TEST(EscapeEndToEnd, ShowListHelpPrintExportReorder) {
    const EscapeCase cases[] = {
        {"Help: [C] continue, [M] menu", "h"},
        {"Help: [M] at the end", "hc"},
        {"List Files: [M]", "l"},
        {"Show Observations: File Name", "s"},
        {"Show Observations: File Name after File not found", "snosuch\r"},
        {"Show Observations: [C] to continue", "salgol\r"},
        {"Print File: File Name", "r"},
        {"Print File: [P] print, [M] menu", "ralgol\r"},
        {"Print File: [C] other file, [M] menu", "ralgol\rp"},
        {"Output Data Analysis: File Name", "o"},
        {"Output Data Analysis: Output File Name", "oalgol\r"},
        {"Output Data Analysis: Output File Name after Bad file name", "oalgol\rHelp.txt\r"},
        {"Output Data Analysis: File exists, replace", "oalgol\rout.txt\r"},
        {"Output Data Analysis: [M] after the export (the export stays)", "oalgol\rnew.txt\r"},
        {"Reorder File: File Name", "d"},
    };
    expect_escape(cases);
}

TEST(EscapeEndToEnd, GraphsAskTheirQuestionsAndKeepTheirWaits) {
    const EscapeCase leaving[] = {
        {"Graphic J.D./Mag: File Name", "g"},
        {"Graphic J.D./Mag: File Name after File not found", "gnosuch\r"},
        {"Phase Graphic: File Name", "p"},
        {"Phase Graphic: Central Phase", "palgol\r"},
        {"Variable EA: File Name", "v"},
    };
    const EscapeCase ignored[] = {
        {"Graphic J.D./Mag: [M] after drawing", "galgol\r"},
        {"Graphic J.D./Mag: [M] to continue", "glong\r"},
        {"Phase Graphic: [M] after drawing", "palgol\r1\r"},
        {"Phase Graphic: [M] after Can't show phase graphic", "plong\r"},
        {"Variable EA: [M] after drawing", "valgol\r"},
    };
    expect_escape(leaving, ignored);
}

TEST(EscapeEndToEnd, MonthlyReportProfileMenuAndExit) {
    const std::string answers = "a2024\r11\rn\r1\r";
    const EscapeCase leaving[] = {
        {"AAVSO report: Number of the Year", "a20"},
        {"AAVSO report: Number of the Month", "a2024\r"},
        {"AAVSO report: Number of the Month after a refusal", "a2024\r13\r"},
        {"AAVSO report: Normal or EB/RR", "a2024\r11\r"},
        {"AAVSO report: Report Number", "a2024\r11\rn\r"},
        {"AAVSO report: Is data OK", answers},
        {"AAVSO report: [P] print, [M] menu (the report files stay)", answers + "y"},
        {"AAVSO report: [P] print, [M] menu after printing", answers + "yp"},
        {"AAVSO report: the message of a missing star list", "a2024\r11\re\r1\ry"},
        {"Rewrite Observer.dat: Association", "e"},
        {"Rewrite Observer.dat: Observer Name", "eA\r"},
        {"Rewrite Observer.dat: Street", "eA\rB\r"},
        {"Rewrite Observer.dat: City", "eA\rB\rC\r"},
        {"Rewrite Observer.dat: State", "eA\rB\rC\rD\r"},
        {"Rewrite Observer.dat: Country", "eA\rB\rC\rD\rE\r"},
        {"Rewrite Observer.dat: Zip Code", "eA\rB\rC\rD\rE\rF\r"},
        {"Rewrite Observer.dat: Observer AAVSO Code", "eA\rB\rC\rD\rE\rF\rG\r"},
        {"Rewrite Observer.dat: Instrument(s)", "eA\rB\rC\rD\rE\rF\rG\rH\r"},
        {"Rewrite Observer.dat: Is data OK", "eA\rB\rC\rD\rE\rF\rG\rH\rI\r"},
    };
    const EscapeCase ignored[] = {
        {"the main menu", ""},
        {"the exit question", "x"},
    };
    expect_escape(leaving, ignored);
}

TEST(EscapeEndToEnd, ALeftScreenLeavesNoWorkFiles) {
    // After Escape at the report's last question and a Reorder File, the folder holds
    // its own files and the report's, and none of KQ's work files.
    const KeysRun run = run_in_fresh_folder("a2024\r11\rn\r1\ry" + ESC + "dalgol\r");
    TempFolder fresh;
    write_folder(fresh);
    const auto own_files = folder_contents(fresh);
    for (const auto& [name, content] : run.folder) {
        EXPECT_TRUE(own_files.count(name) != 0 || name.starts_with("XYZNOV24")) << name;
    }
    EXPECT_EQ(run.folder.count("XYZNOV24.SUM"), 1u);
}

}  // namespace
}  // namespace kq
