#pragma once

#include <functional>
#include <map>

#include "app/session.h"

namespace kq {

// A menu function: runs its screen and returns when the screen goes back to the menu.
using MenuFunction = std::function<void(Session&)>;

// The menu functions by their upper-case key ('H', 'M', ...). A key without a function
// is ignored by the menu like any other key.
using MenuFunctions = std::map<char, MenuFunction>;

enum class ProgramEnd { Exited, FatalStop };

// Start-up and the main loop: loads the profile (a failure is the fatal stop), then
// runs the menu and the chosen functions until the exit question is answered "Y".
ProgramEnd start_program(Session& session, const MenuFunctions& functions);

}  // namespace kq
