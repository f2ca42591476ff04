#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/session.h"

namespace kq {

// A menu function: runs its screen and returns when the screen goes back to the menu.
using MenuFunction = std::function<void(Session&)>;

// The key of the exit entry, which runs no function: the program loop asks the exit
// question.
inline constexpr char EXIT_KEY = 'X';

// One entry of the main menu: where its caption stands, how it is written, and what
// it runs. The caption is its cyan pieces, printed at their columns, and the hot letter
// printed over the free cell in light cyan.
struct MenuEntry {
    int row;
    char key;  // upper case; both cases are accepted
    char hot_letter;
    int hot_column;
    std::array<const char*, 2> pieces;  // the second one may be nullptr
    std::array<int, 2> piece_columns;
    MenuFunction function;  // without one the key is ignored, but for EXIT_KEY
};

// The entries in the order of their rows.
using MenuTable = std::vector<MenuEntry>;

// The entry that a key chooses at the menu (either case), if there is one and it has a
// function or is the exit.
const MenuEntry* chosen_entry(const MenuTable& table, const Key& key);

}  // namespace kq
