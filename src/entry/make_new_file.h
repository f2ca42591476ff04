#pragma once

#include "app/session.h"

namespace kq {

// The Make New File screen of the main menu (key M): the file name and nine texts that
// describe a star, a confirmation, then the star file with its header. An existing file
// of that name is replaced only after a second question.
void make_new_file(Session& session);

}  // namespace kq
