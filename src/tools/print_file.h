#pragma once

#include <string>

#include "app/session.h"

namespace kq {

// The Print File screen of the main menu (key R): a star file named by the user is
// printed one field per line (the field rule: blanks around a line dropped, a line
// holding a comma printed as two). Each printout is one printer job.
void print_file(Session& session);

// Report mode: prints a named text file without the dialog, on the calling screen,
// and returns to the caller. Each line of the file is printed as it stands, without
// its trailing blanks and never split at a comma; lines longer than the printer
// continue on the next printed line. The file is one job, handed over only when every
// line went out. Sets no retry point: a missing file or a printer failure raises
// RunTimeError to the caller.
void print_report_file(Session& session, const std::string& file_name);

}  // namespace kq
