#pragma once

#include <string>

#include "platform/key.h"

namespace kq {

class FileSystem;
struct Session;

inline constexpr const char* OBSERVER_FILE_NAME = "Observer.dat";

// Who the observer is and what they observe with: the nine lines of "Observer.dat".
struct ObserverProfile {
    std::string association;
    std::string observer_name;
    std::string street;
    std::string city;
    std::string state;
    std::string country;
    std::string zip_code;
    std::string aavso_code;
    std::string instruments;
};

// Reads the nine fields of "Observer.dat"; "File not found" or "Input past end of
// file" as run-time errors.
ObserverProfile load_profile(FileSystem& files);

// The Rewrite Observer.dat File screen (menu key E), where Escape leaves for the menu.
void rewrite_profile(Session& session);

// Which way the rewrite screen is reached: from the menu, or at a start without
// "Observer.dat", when there is no menu to go back to until a profile is written.
enum class ProfileScreen { Rewrite, FirstRun };

// The rewrite screen's nine questions and "Is data OK ? [Y/N]" until "Y", then the
// file replaced; gives the typed profile. From the menu Escape leaves for the menu.
// At the first run the screen says why it came up, Escape is no way out, and a failed write shows
// its message at row 23 and asks the nine fields again (from the menu the error goes to the menu).
ObserverProfile ask_and_write_profile(Session& session, ProfileScreen screen);

// The first run: the profile asked on the rewrite screen and written to
// "Observer.dat"; it is this run's profile.
ObserverProfile ask_first_profile(Session& session);

}  // namespace kq
