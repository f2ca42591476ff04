#pragma once

#include "app/session.h"

namespace kq {

// The Correct Observations screen of the main menu (key C): a star file's observations
// listed a page at a time with the lines the checks mark, and one of them edited or
// deleted, or all of them sorted by Julian Date. Each change is written under the
// folder's lock over the file as it was listed, the file before kept as NAME.bak.
void correct_observations(Session& session);

}  // namespace kq
