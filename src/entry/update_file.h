#pragma once

#include "app/session.h"

namespace kq {

// The Update File screen of the main menu (key U): a night's estimates typed one after
// the other, each appended as one observation line to its star file. Returns to the
// menu on "0" in the continue menu. The entry is kept in the session between visits.
void update_file(Session& session);

}  // namespace kq
