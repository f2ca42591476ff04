#pragma once

#include "app/menu_table.h"

namespace kq {

// Draws the menu from scratch and waits for the key of an entry that has a function, or
// of the exit; returns the entry's upper-case key.
char show_main_menu(Session& session, const MenuTable& table);

// The exit question under the menu: true for "Y", false for "N".
bool confirm_exit(Console& console);

}  // namespace kq
