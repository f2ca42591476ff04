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

// The questions of the rewrite screen until "Is data OK ?" is answered "Y", then the
// file written. `escape` says whether Escape leaves them: at a first run, when there is
// no profile yet, they must be answered.
void ask_and_write_profile(Session& session, EscapeKey escape);

}  // namespace kq
