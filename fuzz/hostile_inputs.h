#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kq::fuzz {

// One hostile thing put into a folder: a damaged, foreign or dangerous file where KQ
// expects one of its own.
struct HostileInput {
    std::string name;       // for messages and the table; a star file's base name, so at
                            // most 8 characters (longer names cannot be typed)
    std::string file_name;  // where it goes; STAR_SLOT for a star file of its own name
    // Creates it at the path (a file, a link, a FIFO, a folder, ...).
    void (*make)(const std::filesystem::path& path);
    // A file-size limit (ulimit -f) in bytes for the run, 0 for none.
    long long file_size_limit = 0;
};

// In file_name: the input is a star file, named after the input ("zmid.var").
inline const std::string STAR_SLOT = "*.var";

// Every hostile input: damaged star files, and hostile profile, help, list and work
// files. The folder they are made in already holds the demo files.
const std::vector<HostileInput>& hostile_inputs();

// Where an input stands in a folder.
std::string hostile_file_name(const HostileInput& input);

// Copies a folder (links copied as links) and adds every hostile star file, plus
// the hostile inputs that replace no file the other runs need.
void make_hostile_folder(const std::filesystem::path& demo, const std::filesystem::path& folder);

}  // namespace kq::fuzz
