#include "platform/console.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <utility>
#include <vector>

#include "platform/run_time_error.h"

namespace kq {
namespace {

struct ConsoleTest : ::testing::Test {
    explicit ConsoleTest(std::string keys = "")
        : keys_source(std::move(keys)), console(keys_source) {}
    ScriptKeySource keys_source;
    Console console;
};

TEST_F(ConsoleTest, PrintingPaintsCellsAndRecordsThem) {
    console.set_color(11);
    console.print_at(2, 3, "Ab");
    EXPECT_EQ(console.row_text(2), "  Ab");
    EXPECT_EQ(console.cell(2, 3).ch, 'A');
    EXPECT_EQ(console.cell(2, 3).colour, 11);
    EXPECT_EQ(console.cursor_column(), 5);
    // The cell's pixels hold the glyph in colour 11 on colour 0; 'A' has ink in its cell.
    int ink = 0;
    for (int y = 16; y < 32; ++y) {
        for (int x = 16; x < 24; ++x) {
            const int colour = console.framebuffer().at(x, y);
            EXPECT_TRUE(colour == 0 || colour == 11);
            ink += colour == 11;
        }
    }
    EXPECT_GT(ink, 10);
}

TEST_F(ConsoleTest, TextPaintsOverDrawing) {
    console.draw_line(0, 8, 100, 8, 2);
    console.print_at(1, 1, " ");
    EXPECT_EQ(console.framebuffer().at(3, 8), 0);
    EXPECT_EQ(console.framebuffer().at(8, 8), 2);
}

TEST_F(ConsoleTest, ATextThatDoesNotFitStartsOnTheNextLine) {
    console.print_at(5, 75, "abcdefgh");
    EXPECT_EQ(console.row_text(5), "");
    EXPECT_EQ(console.row_text(6), "abcdefgh");
}

TEST_F(ConsoleTest, ALongTextContinuesAfterItsEightiethCharacter) {
    const std::string text = std::string(80, 'x') + "yz";
    console.print_at(3, 1, text);
    EXPECT_EQ(console.row_text(3), std::string(80, 'x'));
    EXPECT_EQ(console.row_text(4), "yz");
}

TEST_F(ConsoleTest, AnEightyCharacterLineEndsWithOneLineEnd) {
    console.set_cursor(3, 1);
    console.print_line(std::string(80, 'x'));
    console.print_line("next");
    EXPECT_EQ(console.row_text(4), "next");
}

TEST_F(ConsoleTest, TextBelowTheLastRowIsNotShownAndRaisesNothing) {
    console.print_at(31, 1, "hidden");
    console.print_at(30, 78, "abcdef");
    EXPECT_EQ(console.row_text(30), "");
    EXPECT_EQ(console.text_dump(), std::string(30, '\n'));
}

TEST_F(ConsoleTest, TextPlacedBeyondTheLastColumnIsNotShown) {
    console.print_at(5, 85, "abc");
    EXPECT_EQ(console.row_text(5), "");
    EXPECT_EQ(console.row_text(6), "");
}

TEST_F(ConsoleTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
    console.print_at(10, 10, "text");
    console.set_pixel(600, 400, 5);
    console.clear_screen();
    EXPECT_EQ(console.row_text(10), "");
    EXPECT_EQ(console.framebuffer().at(600, 400), 0);
    EXPECT_EQ(console.cursor_row(), 1);
    EXPECT_EQ(console.cursor_column(), 1);
}

struct ReadLineTest : ConsoleTest {
    ReadLineTest()
        : ConsoleTest(
              "ab\x08"
              "c\x08\x08\x08\x08xy\r") {}
};

TEST_F(ReadLineTest, ShowsThePromptEchoesAndErasesWithBackspace) {
    console.set_cursor(9, 5);
    EXPECT_EQ(console.read_line("File Name"), "xy");
    EXPECT_EQ(console.row_text(9), "    File Name? xy");
    EXPECT_EQ(console.cursor_row(), 10);
    EXPECT_EQ(console.cursor_column(), 1);
}

// Keys from a script, with the typing cursor the console reported for each key.
struct CursorRecorder : KeySource {
    explicit CursorRecorder(std::string keys) : script(std::move(keys)) {}
    Key next_key(const Framebuffer& screen) override {
        cursors.push_back(std::nullopt);
        return script.next_key(screen);
    }
    Key next_typed_key(const Framebuffer& screen, TypingCursor cursor) override {
        cursors.push_back(cursor);
        return script.next_key(screen);
    }
    ScriptKeySource script;
    std::vector<std::optional<TypingCursor>> cursors;
};

TEST(ReadLineCursor, StandsWhereTheNextCharacterGoes) {
    struct Case {
        int row;
        int column;
        std::string prompt;
        std::string keys;
        std::vector<std::pair<int, int>> cursors;  // one per key, in order
    };
    const Case cases[] = {
        // After "? ", one further per character, one back per Backspace.
        {9, 5, "File Name", "ab\x08\r", {{9, 16}, {9, 17}, {9, 18}, {9, 17}}},
        // A Backspace on an empty answer leaves it in place.
        {11, 35, "", "\x08\r", {{11, 37}, {11, 37}}},
        // The 80th character of a row sends it to column 1 of the next.
        {3, 77, "", "ab\r", {{3, 79}, {3, 80}, {4, 1}}},
    };
    for (const auto& c : cases) {
        CursorRecorder keys(c.keys);
        Console console(keys);
        console.set_cursor(c.row, c.column);
        console.read_line(c.prompt);
        ASSERT_EQ(keys.cursors.size(), c.cursors.size()) << c.keys;
        for (std::size_t i = 0; i < c.cursors.size(); ++i) {
            ASSERT_TRUE(keys.cursors[i].has_value()) << c.keys << " key " << i;
            EXPECT_EQ(keys.cursors[i]->row, c.cursors[i].first) << c.keys << " key " << i;
            EXPECT_EQ(keys.cursors[i]->column, c.cursors[i].second) << c.keys << " key " << i;
        }
    }
}

TEST(ReadLineCursor, AOneKeyWaitHasNoCursor) {
    CursorRecorder keys("y");
    Console console(keys);
    console.poll_key();
    ASSERT_EQ(keys.cursors.size(), 1u);
    EXPECT_FALSE(keys.cursors[0].has_value());
}

TEST_F(ConsoleTest, ReadLineEndsTheRunWhenTheScriptRunsOut) {
    EXPECT_THROW(console.read_line(""), KeysExhausted);
}

TEST(ConsoleTypedText, DropsControlBytesButKeepsTheKeysThatEditAndEndALine) {
    struct Case {
        std::string keys;
        std::string line;
    };
    const Case cases[] = {
        {std::string("new\0x\r", 6), "newx"},    // a NUL never reaches a file name
        {"remark\x1Ahidden\r", "remarkhidden"},  // nor a Ctrl-Z a star file
        {"a\x01\x07\x09\x0B\x0C\x1F"
         "b\r",
         "ab"},
        {"ab\x08"
         "c\r",
         "ac"},                        // Backspace still edits
        {"\xE9t\xE9\r", "\xE9t\xE9"},  // code page 437 bytes above 127 are text
    };
    for (const auto& c : cases) {
        ScriptKeySource keys(c.keys);
        Console console(keys);
        EXPECT_EQ(console.read_line(""), c.line) << "keys " << c.keys;
        EXPECT_EQ(console.row_text(1), "? " + c.line) << "keys " << c.keys;
    }
}

TEST(ConsoleEscape, LeavesAQuestionOrAChoiceUnlessItIsIgnored) {
    {
        ScriptKeySource keys(
            "ab\x1b"
            "c\r");
        Console console(keys);
        EXPECT_THROW(console.read_line("Name"), EscapePressed);
    }
    {
        // Ignored, it is no key at all: the typing goes on.
        ScriptKeySource keys(
            "ab\x1b"
            "c\r");
        Console console(keys);
        EXPECT_EQ(console.read_line("Name", EscapeKey::Ignored), "abc");
    }
    {
        ScriptKeySource keys("\x1bY");
        Console console(keys);
        EXPECT_THROW(console.read_choice_key(), EscapePressed);
        EXPECT_TRUE(console.read_choice_key().is('Y'));
    }
    {
        ScriptKeySource keys("\x1b\x1bY");
        Console console(keys);
        EXPECT_TRUE(console.read_choice_key(EscapeKey::Ignored).is('Y'));
    }
    {
        // The menu polls keys itself: Escape is a key there, equal to no letter.
        ScriptKeySource keys("\x1b");
        Console console(keys);
        const Key key = console.poll_key();
        EXPECT_EQ(key.kind, KeyKind::Escape);
        EXPECT_FALSE(key.is_letter('M'));
    }
}

TEST(ConsoleNote, StandsUntilTheNextAnswerIsEntered) {
    ScriptKeySource keys("ab\rcd\r");
    Console console(keys);
    console.set_color(4);
    console.set_cursor(9, 5);
    console.show_until_next_answer(23, 5, "File not found");
    EXPECT_EQ(console.row_text(23), "    File not found");
    EXPECT_EQ(console.cell(23, 5).colour, 4);
    // The cursor stays where the question will be asked.
    EXPECT_EQ(console.cursor_row(), 9);
    EXPECT_EQ(console.cursor_column(), 5);
    console.set_color(3);
    console.print_at(23, 40, "other text");
    console.set_cursor(9, 5);
    EXPECT_EQ(console.read_line("File Name"), "ab");
    EXPECT_EQ(console.row_text(23), std::string(39, ' ') + "other text");
    EXPECT_EQ(console.row_text(9), "    File Name? ab");
    EXPECT_EQ(console.cursor_row(), 10);
    EXPECT_EQ(console.cursor_column(), 1);
    EXPECT_EQ(console.color(), 3);

    // A newer note replaces the old one; a cleared screen forgets it.
    console.show_until_next_answer(23, 5, "Disk full is a long message");
    console.show_until_next_answer(23, 5, "Overflow");
    EXPECT_EQ(console.row_text(23), "    Overflow" + std::string(27, ' ') + "other text");
    console.clear_screen();
    console.print_at(23, 5, "kept");
    console.set_cursor(9, 5);
    EXPECT_EQ(console.read_line(""), "cd");
    EXPECT_EQ(console.row_text(23), "    kept");
}

TEST(ScriptKeys, MapsLineEndsBackspaceAndEscape) {
    ScriptKeySource keys("a\r\n\n\r\x08\x7f\x1b");
    Framebuffer screen;
    EXPECT_TRUE(keys.next_key(screen).is('a'));
    EXPECT_EQ(keys.next_key(screen).kind, KeyKind::Enter);  // CR LF
    EXPECT_EQ(keys.next_key(screen).kind, KeyKind::Enter);  // LF
    EXPECT_EQ(keys.next_key(screen).kind, KeyKind::Enter);  // CR
    EXPECT_EQ(keys.next_key(screen).kind, KeyKind::Backspace);
    EXPECT_EQ(keys.next_key(screen).kind, KeyKind::Backspace);
    const Key escape = keys.next_key(screen);
    EXPECT_EQ(escape.kind, KeyKind::Escape);
    EXPECT_FALSE(escape.is_letter('M'));
    EXPECT_THROW(keys.next_key(screen), KeysExhausted);
}

struct Point {
    int x, y;
};

int count_lit(const Console& console) {
    int lit = 0;
    for (int y = 0; y < SCREEN_HEIGHT_PX; ++y) {
        for (int x = 0; x < SCREEN_WIDTH_PX; ++x) {
            lit += console.framebuffer().at(x, y) != 0;
        }
    }
    return lit;
}

TEST_F(ConsoleTest, CoordinatesRoundHalfToEven) {
    const struct {
        double x, y;
        Point expected;
    } cases[] = {
        {255.5, 10.5, {256, 10}},   {254.5, 11.5, {254, 12}}, {0.49, 0.51, {0, 1}},
        {100.5000001, 3, {101, 3}}, {-0.5, 2, {0, 2}},
    };
    for (const auto& c : cases) {
        console.clear_screen();
        console.set_pixel(c.x, c.y, 11);
        EXPECT_EQ(console.framebuffer().at(c.expected.x, c.expected.y), 11) << c.x << "," << c.y;
        EXPECT_EQ(count_lit(console), 1) << c.x << "," << c.y;
    }
}

TEST(RoundHalfEven, GivesWhatNearbyintGivesInTheDefaultRoundingMode) {
    for (const double value : {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 2.4999999999999996, 3.5000001,
                               -7.5, 4503599627370495.5, 4503599627370497.0, 1e300, -1e300}) {
        EXPECT_EQ(std::signbit(round_half_even(value)), std::signbit(std::nearbyint(value)))
            << value;
        EXPECT_EQ(round_half_even(value), std::nearbyint(value)) << value;
    }
    EXPECT_TRUE(std::isnan(round_half_even(std::nan(""))));
    EXPECT_EQ(round_half_even(HUGE_VAL), HUGE_VAL);
}

TEST_F(ConsoleTest, DrawingOffTheScreenIsSkippedHoweverFar) {
    console.set_pixel(640, 10, 4);
    console.set_pixel(-1, 10, 4);
    console.set_pixel(1e300, -1e300, 4);
    console.draw_circle(-1e12, 5, 1, 4);
    console.draw_line(-5e18, -1e30, -3, -3, 4);
    EXPECT_EQ(count_lit(console), 0);
    // A line from far outside still draws its visible part.
    console.draw_line(-1e15, 100, 1e15, 100, 2);
    EXPECT_EQ(console.framebuffer().at(0, 100), 2);
    EXPECT_EQ(console.framebuffer().at(639, 100), 2);
    EXPECT_EQ(count_lit(console), 640);
}

TEST_F(ConsoleTest, LinesJoinTheirEndPointsInTheCurrentColour) {
    console.set_color(2);
    console.draw_line(40, 400, 40, 100);
    console.draw_line(10, 10, 20, 15);
    EXPECT_EQ(console.framebuffer().at(40, 400), 2);
    EXPECT_EQ(console.framebuffer().at(40, 100), 2);
    EXPECT_EQ(console.framebuffer().at(10, 10), 2);
    EXPECT_EQ(console.framebuffer().at(20, 15), 2);
    EXPECT_EQ(count_lit(console), 301 + 11);
}

TEST_F(ConsoleTest, ARectangleFillsFromCornerToCornerAndClipsAtTheEdges) {
    console.fill_rectangle(630.4, 470, 700, 1e9, 5);
    EXPECT_EQ(count_lit(console), 10 * 10);
    EXPECT_EQ(console.framebuffer().at(630, 470), 5);
    EXPECT_EQ(console.framebuffer().at(629, 470), 0);
    console.fill_rectangle(20, 30, 10, 20, 3);  // corners in either order
    EXPECT_EQ(count_lit(console), 100 + 11 * 11);
    EXPECT_EQ(console.framebuffer().at(10, 20), 3);
    EXPECT_EQ(console.framebuffer().at(20, 30), 3);
    // A level line partly off the left edge, an upright one partly below the bottom.
    console.draw_line(-20, 5, 3, 5, 7);
    console.draw_line(600, 470, 600, 600, 7);
    EXPECT_EQ(count_lit(console), 100 + 121 + 4 + 10);
}

TEST_F(ConsoleTest, ACircleOfRadiusOneRingsItsCentre) {
    console.draw_circle(100, 100, 1, 11);
    for (const Point p : {Point{101, 100}, Point{99, 100}, Point{100, 101}, Point{100, 99}}) {
        EXPECT_EQ(console.framebuffer().at(p.x, p.y), 11) << p.x << "," << p.y;
    }
    EXPECT_EQ(console.framebuffer().at(100, 100), 0);
}

}  // namespace
}  // namespace kq
