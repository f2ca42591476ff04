#pragma once

#include <string>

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

// The Rewrite Observer.dat File screen (menu key E).
void rewrite_profile(Session& session);

}  // namespace kq
