#pragma once

#include <string>

#include "app/session.h"
#include "report/report_request.h"

namespace kq {

// The last screen of the report: the upload file "is made for upload to the AAVSO. ",
// "<file> file is made. " and the choice between printing the observation file (through
// Print File's report mode, after which the choice is offered again) and the menu.
// Returns when the user chooses the menu.
void show_report_made(Session& session, const ReportFileNames& names);

}  // namespace kq
