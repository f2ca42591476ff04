#include "folder_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "file_changes.h"
#include "starfile/kq_own_files.h"
#include "starfile/observation_change.h"

namespace kq::fuzz {
namespace {

namespace fs = std::filesystem;

FolderEntry look_at(const fs::path& path) {
    FolderEntry entry;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        return entry;
    }
    std::error_code ignored;
    entry.type = fs::symlink_status(path, ignored).type();
    if (entry.type == fs::file_type::symlink) {
        entry.link_target = fs::read_symlink(path, ignored).string();
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            entry.held = std::shared_ptr<const int>(new int(fd), [](const int* held_fd) {
                ::close(*held_fd);
                delete held_fd;
            });
        }
        entry.inode = target.st_ino;
        entry.mode = target.st_mode & 07777;
        entry.content = text.str();
        entry.has_content = static_cast<bool>(in) || entry.content.empty();
    }
    return entry;
}

bool is_star_file(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    for (char& ch : extension) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return extension == ".var";
}

// The work files are the program's own: made afresh and removed, whatever stood there
// (a link of that name included; what it led to is checked under its own name).
bool is_work_file(const std::string& name) {
    const OwnFileName* own = kq_own_file(name);
    return own != nullptr && own->use == OwnFileUse::WorkFile;
}

// The profile is rewritten on request, a star file's backup at every correction.
bool may_be_rewritten(const std::string& name) {
    const OwnFileName* own = kq_own_file(name);
    return name == "Observer.dat" || (own != nullptr && own->use == OwnFileUse::Rewritten);
}

// NAME.bak beside a star file, as it stands in a look.
const std::string* backup_in(const FolderState& state, const std::string& star_file) {
    const auto backup = state.find(star_file_backup_name(star_file));
    return backup == state.end() || !backup->second.has_content ? nullptr : &backup->second.content;
}

void check_entry(const std::string& name, const FolderEntry& old, const FolderEntry& now,
                 const std::string* backup, std::vector<std::string>& problems) {
    if (is_work_file(name)) {
        return;
    }
    if (now.type != old.type) {
        problems.push_back(name + ": gone, or no longer the same kind of file");
        return;
    }
    if (old.link_target != now.link_target) {
        problems.push_back(name + ": the link points elsewhere");
    }
    if (!old.has_content || may_be_rewritten(name)) {
        return;
    }
    if (!now.has_content) {
        problems.push_back(name + ": its file is gone");
        return;
    }
    if (now.mode != old.mode) {
        problems.push_back(name + ": permission bits changed");
    }
    const bool replaced = now.inode != old.inode;
    if (is_star_file(name)) {
        if (const auto wrong =
                unexpected_star_file_change(old.content, now.content, replaced, backup)) {
            problems.push_back(name + ": " + *wrong);
        }
    } else if (replaced || now.content != old.content) {
        problems.push_back(name + ": changed");
    }
}

}  // namespace

FolderState look_at_folder(const fs::path& folder) {
    FolderState state;
    for (const auto& item : fs::directory_iterator(folder)) {
        state[item.path().filename().string()] = look_at(item.path());
    }
    return state;
}

FolderState look_again(const FolderState& before, const fs::path& folder) {
    FolderState state;
    const auto look = [&](const std::string& name) {
        FolderEntry entry = look_at(folder / name);
        if (entry.type != fs::file_type::none) {
            state[name] = std::move(entry);
        }
    };
    for (const auto& item : before) {
        look(item.first);
        // A star file's backup, made during the run, tells a mend from a loss.
        if (is_star_file(item.first) && !before.contains(star_file_backup_name(item.first))) {
            look(star_file_backup_name(item.first));
        }
    }
    return state;
}

std::vector<std::string> unexpected_changes(const FolderState& before, const FolderState& after) {
    std::vector<std::string> problems;
    const FolderEntry gone;
    for (const auto& [name, old] : before) {
        const auto now = after.find(name);
        check_entry(name, old, now == after.end() ? gone : now->second, backup_in(after, name),
                    problems);
    }
    return problems;
}

std::vector<std::string> temporaries_left(const FolderState& before, const fs::path& folder) {
    std::vector<std::string> problems;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(".kq-new-", 0) == 0 || (is_work_file(name) && !before.contains(name))) {
            problems.push_back(name + ": a temporary file was left behind");
        }
    }
    return problems;
}

std::vector<std::string> unexpected_folder_changes(const FolderState& before,
                                                   const fs::path& folder) {
    std::vector<std::string> problems = unexpected_changes(before, look_again(before, folder));
    for (std::string& problem : temporaries_left(before, folder)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace kq::fuzz
