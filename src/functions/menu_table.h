#pragma once

#include "app/menu_table.h"

namespace kq {

// The main menu: every entry's caption and the function it runs, in the order of the
// menu. What the program runs, and what the whole-program fuzz target runs in its
// in-memory folder.
const MenuTable& main_menu_table();

}  // namespace kq
