#include "text/line_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_source.h"

namespace kq {
namespace {

// A destination that keeps its lines, as a file would.
class LinesOutput : public LineOutput {
  public:
    explicit LinesOutput(std::string first_line) : lines_{std::move(first_line)} {}
    void put(std::string_view text) override { lines_.back() += text; }
    void end_line() override { lines_.emplace_back(); }
    int line_length() const override { return static_cast<int>(lines_.back().size()); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

struct ZoneCase {
    int characters_before;
    int blanks_written;
};

TEST(MoveToNextZone, StartsTheNextItemAtTheNextMultipleOfFourteenPlusOne) {
    const std::vector<ZoneCase> cases = {
        {0, 14}, {1, 13}, {13, 1}, {14, 14}, {15, 13}, {27, 1}, {28, 14}, {70, 14},
    };
    for (const ZoneCase& c : cases) {
        LinesOutput out(std::string(static_cast<std::size_t>(c.characters_before), 'x'));
        move_to_next_zone(out);
        ASSERT_EQ(out.lines().size(), 1u);
        EXPECT_EQ(out.line_length() - c.characters_before, c.blanks_written)
            << "after " << c.characters_before << " characters";
        EXPECT_EQ(out.lines()[0].find_first_not_of('x'),
                  static_cast<std::size_t>(c.characters_before));
    }
}

struct ColumnCase {
    std::string line;
    int column;
    std::vector<std::string> lines_after;
};

TEST(MoveToColumn, WritesBlanksUpToTheColumnOrStartsANewLine) {
    const std::string twenty_five(25, 'x');
    const std::vector<ColumnCase> cases = {
        {"Variable: ", 11, {"Variable: "}},
        {"abc", 6, {"abc  "}},
        {"", 5, {"    "}},
        {twenty_five, 20, {twenty_five, std::string(19, ' ')}},
        {"abcdef", 6, {"abcdef", "     "}},  // at column 7 already: past column 6
        {"", 1, {""}},
        {"", 0, {""}},
        {"", -3, {""}},
        {"abc", 1, {"abc", ""}},
    };
    for (const ColumnCase& c : cases) {
        LinesOutput out(c.line);
        move_to_column(out, c.column);
        EXPECT_EQ(out.lines(), c.lines_after) << "line \"" << c.line << "\" column " << c.column;
    }
}

TEST(LinePlacement, WorksOnTheScreen) {
    ScriptKeySource keys("");
    Console console(keys);
    console.print_text("Star");
    move_to_next_zone(console);
    console.print_text("x");
    move_to_column(console, 40);
    console.print_text("y");
    EXPECT_EQ(console.row_text(1), "Star          x" + std::string(24, ' ') + "y");
}

}  // namespace
}  // namespace kq
