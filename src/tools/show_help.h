#pragma once

#include "app/session.h"

namespace kq {

inline constexpr const char* HELP_FILE_NAME = "Help.txt";
// An item of "Help.txt" that is exactly this text ends a page.
inline constexpr const char* HELP_PAGE_BREAK = "****";

// The Help screen of the main menu (key H): "Help.txt" page by page. A missing help
// file raises "File not found", which the program loop shows with the way back to the
// menu.
void show_help(Session& session);

}  // namespace kq
