#pragma once

#include "app/menu_table.h"
#include "app/session.h"

namespace kq {

enum class ProgramEnd { Exited, FatalStop };

// Start-up and the main loop: loads the profile (a failure is the fatal stop), then
// runs the menu and the chosen functions until the exit question is answered "Y".
ProgramEnd start_program(Session& session, const MenuTable& table);

}  // namespace kq
