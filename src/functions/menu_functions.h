#pragma once

#include "app/program.h"

namespace kq {

// Every function of the main menu by its key, in the order of the menu: what the
// program runs, and what the whole-program fuzz target runs in its in-memory folder.
MenuFunctions menu_functions();

}  // namespace kq
