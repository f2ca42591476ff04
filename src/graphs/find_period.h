#pragma once

#include "app/session.h"

namespace kq {

// The menu's Find Period: the periodogram of a star file's observations over a range of
// periods, its five strongest peaks, the phase diagram at each of them, and the
// strongest period written into the file's header.
void find_period(Session& session);

}  // namespace kq
