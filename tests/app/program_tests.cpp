#include "app/program.h"

#include <gtest/gtest.h>

#include "app/error_screen.h"
#include "app/frame.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "support/menu/menu_with.h"
#include "support/screen_test.h"
#include "text/typed_field.h"

namespace kq {
namespace {

using test::menu_with;
using test::MenuFunctions;
using test::run_until_keys_end;
using test::ScreenTest;

const char* const PROFILE_FILE =
    "  Star Friends  \r\nAnn Observer\r\n1 Main St\r\nSpringfield\r\nIL\r\nUSA\r\n"
    "62701\r\nXYZ\r\n10x50 binoculars\r\n";

TEST(StartProgram, LoadsTheProfileAndExitsAfterYes) {
    ScreenTest t("xnXy");
    t.folder.write("Observer.dat", PROFILE_FILE);
    t.session.profile = {};
    EXPECT_EQ(start_program(t.session, menu_with({})), ProgramEnd::Exited);
    EXPECT_EQ(t.session.profile.association, "Star Friends");
    EXPECT_EQ(t.session.profile.instruments, "10x50 binoculars");
}

const char* const FIRST_ANSWERS =
    "Night Owls\rBea Watcher\r2 Hill Rd\rTown\rST\rLand\r12345\rBWA\r8x40\r";
const char* const FIRST_PROFILE_FILE =
    "Night Owls\r\nBea Watcher\r\n2 Hill Rd\r\nTown\r\nST\r\nLand\r\n12345\r\nBWA\r\n8x40\r\n";
const std::string FIRST_RUN_NOTICE = "    No Observer.dat in this folder: please enter your data";

TEST(StartProgram, MissingProfileAsksItOnTheRewriteScreen) {
    // Escape (0x1B) is no way out of these questions: there is no menu without a profile.
    ScreenTest t(
        "\x1b"
        "Night\x1b Owls\r");
    EXPECT_TRUE(run_until_keys_end([&] { start_program(t.session, menu_with({})); }));
    EXPECT_EQ(t.row(6), "    REWRITE OBSERVER.DAT FILE") << t.screen();
    EXPECT_EQ(t.row(7), FIRST_RUN_NOTICE);
    EXPECT_EQ(t.console.cell(7, 5).colour, COLOUR_RED);
    EXPECT_EQ(t.row(8), "    Association         : ? Night Owls");
    EXPECT_EQ(t.row(9), "    Observer Name       : ?");
    EXPECT_FALSE(t.folder.exists("Observer.dat"));
}

TEST(StartProgram, FirstRunWritesTheTypedProfileAndUsesItAtOnce) {
    // "N" asks the nine fields again, then "Y" writes them; the menu follows.
    ScreenTest t(std::string("a\rb\rc\rd\re\rf\rg\rh\ri\r") + "qn" + FIRST_ANSWERS + "y" + "XY");
    t.session.profile = {};
    EXPECT_EQ(start_program(t.session, menu_with({})), ProgramEnd::Exited);
    EXPECT_EQ(t.folder.read("Observer.dat"), FIRST_PROFILE_FILE);
    EXPECT_EQ(t.session.profile.association, "Night Owls");
    EXPECT_EQ(t.session.profile.observer_name, "Bea Watcher");
    EXPECT_EQ(t.session.profile.instruments, "8x40");
}

TEST(StartProgram, FirstRunShowsAFailedWriteAndAsksAgain) {
    // Operation 1 is the start-up sweep's listing, 2 the look for the file, 3 the first
    // step of the write.
    const std::string answered = std::string(FIRST_ANSWERS) + "y";
    ScreenTest failed(answered);
    failed.files.fail_operation(3, "Disk full");
    EXPECT_TRUE(run_until_keys_end([&] { start_program(failed.session, menu_with({})); }));
    EXPECT_EQ(failed.row(23), "    Disk full") << failed.screen();
    EXPECT_EQ(failed.console.cell(23, 5).colour, COLOUR_RED);
    EXPECT_EQ(failed.row(7), FIRST_RUN_NOTICE);
    EXPECT_EQ(failed.row(8), "    Association         : ?");
    EXPECT_FALSE(failed.folder.exists("Observer.dat"));

    // The message stays until the first answer of the new round.
    ScreenTest typing(answered + "Night Owls\r");
    typing.files.fail_operation(3, "Disk full");
    EXPECT_TRUE(run_until_keys_end([&] { start_program(typing.session, menu_with({})); }));
    EXPECT_EQ(typing.row(23), "") << typing.screen();

    ScreenTest written(answered + answered + "XY");
    written.files.fail_operation(3, "Disk full");
    EXPECT_EQ(start_program(written.session, menu_with({})), ProgramEnd::Exited)
        << written.screen();
    EXPECT_EQ(written.folder.read("Observer.dat"), FIRST_PROFILE_FILE);
}

TEST(StartProgram, AProfileThatCannotBeReadIsStillAFatalStop) {
    ScreenTest t("k");
    t.folder.write("Observer.dat", PROFILE_FILE);
    t.files.fail_name("Observer.dat", "Permission denied");
    EXPECT_EQ(start_program(t.session, menu_with({})), ProgramEnd::FatalStop);
    EXPECT_EQ(t.row(1), "Permission denied");
    EXPECT_EQ(t.row(2), "Hit any key to return to system");
    EXPECT_EQ(t.row(8), "");
}

TEST(StartProgram, ClosingTheWindowAtTheFatalStopIsStillAFatalStop) {
    struct ClosedWindow : KeySource {
        Key next_key(const Framebuffer&) override { throw WindowClosed(); }
    } closed;
    test::TempFolder folder;
    folder.write("Observer.dat", "a\r\n");
    Console console(closed);
    MemoryPrinter printer;
    DiskFileSystem files;
    Session session(console, printer, files);
    EXPECT_EQ(start_program(session, menu_with({})), ProgramEnd::FatalStop);
}

TEST(StartProgram, ShortProfileIsAFatalStop) {
    ScreenTest t("k");
    t.folder.write("Observer.dat", "a\r\nb\r\nc\r\n");
    EXPECT_EQ(start_program(t.session, menu_with({})), ProgramEnd::FatalStop);
    EXPECT_EQ(t.row(1), "Input past end of file");
}

TEST(StartProgram, AnErrorThatEscapesAScreenIsShownAndTheMenuComesBack) {
    ScreenTest t("hqM");
    t.folder.write("Observer.dat", PROFILE_FILE);
    MenuFunctions functions;
    functions['H'] = [](Session& session) {
        session.console.print_at(21, 5, "a prompt that was standing here");
        throw RunTimeError("File not found");
    };
    EXPECT_TRUE(run_until_keys_end([&] { start_program(t.session, menu_with(functions)); }));
    // After "M" the menu is drawn again from scratch.
    EXPECT_EQ(t.row(21), std::string(24, ' ') + "Find Period");
    EXPECT_EQ(t.row(7),
              std::string(24, ' ') + "Help" + std::string(24, ' ') + "Correct Observations");
}

TEST(StartProgram, EscapeLeavesAScreenForTheMenuAndIsIgnoredAtTheMenuAndTheExitQuestion) {
    struct Case {
        const char* name;
        std::string keys;
    };
    const Case cases[] = {
        {"at a question", "hab\x1b"},
        {"at a one-key choice", "hab\rq\x1b"},
        {"at the message of an error", "hab\rc\x1b"},
        {"at the menu and the exit question", "\x1bx\x1bn"},
    };
    for (const auto& c : cases) {
        ScreenTest t(c.keys);
        t.folder.write("Observer.dat", PROFILE_FILE);
        MenuFunctions functions;
        functions['H'] = [](Session& session) {
            draw_frame(session.console);
            read_typed_text(session.console, "Question");
            if (wait_for_letter(session.console, "CY") == 'C') {
                throw RunTimeError("Disk full");
            }
        };
        EXPECT_TRUE(run_until_keys_end([&] { start_program(t.session, menu_with(functions)); }))
            << c.name;
        EXPECT_EQ(t.row(7),
                  std::string(24, ' ') + "Help" + std::string(24, ' ') + "Correct Observations")
            << c.name << "\n"
            << t.screen();
        EXPECT_EQ(t.row(9), std::string(24, ' ') + "Update File                 Import AAVSO Data")
            << c.name;
        EXPECT_EQ(t.row(21), std::string(24, ' ') + "Find Period") << c.name;
        EXPECT_EQ(t.row(22), "") << c.name;
    }
}

TEST(StartProgram, ShowsTheErrorMessageAndTheWayBack) {
    ScreenTest t("h");
    t.folder.write("Observer.dat", PROFILE_FILE);
    MenuFunctions functions;
    functions['H'] = [](Session& session) {
        draw_frame(session.console);
        throw RunTimeError("Disk full");
    };
    EXPECT_TRUE(run_until_keys_end([&] { start_program(t.session, menu_with(functions)); }));
    EXPECT_EQ(t.row(21), "    Disk full");
    EXPECT_EQ(t.row(22), "    [M] to return to menu");
    EXPECT_EQ(t.console.cell(21, 5).colour, COLOUR_RED);
    // The clearing of the two rows leaves the frame's right edges whole.
    for (int y = 320; y < 352; ++y) {
        EXPECT_EQ(t.pixel(627, y), COLOUR_GREEN) << y;
        EXPECT_EQ(t.pixel(630, y), COLOUR_GREEN) << y;
    }
}

}  // namespace
}  // namespace kq
