#include "text/characters.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(Characters, CutsAtOneBasedPositionsAndStopsAtTheEnd) {
    EXPECT_EQ(characters("abcdef", 2, 3), "bcd");
    EXPECT_EQ(characters("abcdef", 5, 10), "ef");
    EXPECT_EQ(characters("abcdef", 6, 1), "f");
    EXPECT_EQ(characters("abcdef", 7, 1), "");
    EXPECT_EQ(characters("", 1, 2), "");
}

TEST(Characters, DropsOnlyTheBlanksAtTheEnd) {
    EXPECT_EQ(without_trailing_blanks("  a b  "), "  a b");
    EXPECT_EQ(without_trailing_blanks("a\t"), "a\t");
    EXPECT_EQ(without_trailing_blanks("   "), "");
}

TEST(Characters, DropsBlanksAtBothEndsOrEverywhere) {
    EXPECT_EQ(without_outer_blanks("  a b  "), "a b");
    EXPECT_EQ(without_outer_blanks("a"), "a");
    EXPECT_EQ(without_outer_blanks("   "), "");
    EXPECT_EQ(without_blanks(" Z Y  "), "ZY");
    EXPECT_EQ(without_blanks("a\tb"), "a\tb");
    EXPECT_EQ(without_blanks("  "), "");
}

}  // namespace
}  // namespace kq
