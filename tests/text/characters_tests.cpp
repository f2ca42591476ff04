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

}  // namespace
}  // namespace kq
