#pragma once

#include "app/session.h"

namespace kq {

// The AAVSO monthly report (menu key A): asks the month, year, kind and number of the
// report, collects the month's observations of every star file of the kind's star
// list, writes the header and observation files and offers to print them. Returns
// when the user goes back to the menu; a run-time error goes on to the program loop
// after the work file and any half-made report file have been removed.
void run_monthly_report(Session& session);

}  // namespace kq
