#pragma once

#include "app/session.h"

namespace kq {

// The List Files screen of the main menu (key L): the star files of the current
// folder under the banner. A folder without star files raises "File not found", which
// the program loop shows with the way back to the menu.
void list_star_files(Session& session);

}  // namespace kq
