#pragma once

#include <map>

#include "app/menu_table.h"

namespace kq::test {

// Menu functions by their upper-case key, for a test that runs the menu with functions
// of its own.
using MenuFunctions = std::map<char, MenuFunction>;

// The program's own menu (its captions, its exit) with the test's functions in place of
// the program's: an entry whose key the test does not give has none, and the menu
// ignores its key.
MenuTable menu_with(const MenuFunctions& functions);

}  // namespace kq::test
