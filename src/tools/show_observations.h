#pragma once

#include "app/session.h"
#include "platform/console.h"

namespace kq {

// The Show Observations screen of the main menu (key S): a star file shown page by
// page, its 15 header lines kept at the top once the observations page on.
void show_observations(Session& session);

// Blanks columns 1 to 60 of rows 16 to 26, where the observations of a page stand.
void clear_lower_area(Console& console);

}  // namespace kq
