#pragma once

#include <string>

#include "app/session.h"

namespace kq {

// The Print File screen of the main menu (key R): a star file named by the user is
// printed one field per line.
void print_file(Session& session);

// Report mode: prints a named text file without the dialog, on the calling screen,
// and returns to the caller.
void print_report_file(Session& session, const std::string& file_name);

}  // namespace kq
