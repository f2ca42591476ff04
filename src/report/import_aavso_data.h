#pragma once

#include "app/session.h"

namespace kq {

// The menu's Import AAVSO Data: an AAVSO data file read from the folder (the data
// download or a Visual File Format file), the observer's own new estimates of the star
// added to its star file and everyone else's written to NAME.aav, after a summary of
// what was found and a "Y".
void import_aavso_data(Session& session);

}  // namespace kq
