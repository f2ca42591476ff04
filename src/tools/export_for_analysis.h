#pragma once

#include "app/session.h"

namespace kq {

// The Output Data Analysis screen of the main menu (key O): the Julian Date and the
// magnitude of every observation of a star file, copied as text into a two-column
// file named by the user. The output never replaces the star file it is made from.
void export_for_analysis(Session& session);

}  // namespace kq
