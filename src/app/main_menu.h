#pragma once

#include "app/program.h"

namespace kq {

// Draws the menu from scratch and waits for one of the accepted keys; returns the
// upper-case key ('X' for exit).
char show_main_menu(Session& session, const MenuFunctions& functions);

// The exit question under the menu: true for "Y", false for "N".
bool confirm_exit(Console& console);

}  // namespace kq
