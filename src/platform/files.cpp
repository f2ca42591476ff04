#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/run_time_error.h"

namespace kq {
namespace {

[[noreturn]] void fail(int error_number) {
    throw RunTimeError(errno_message(error_number));
}

// Writes through a buffer to a file descriptor; the buffer goes out when it is full and
// at close, which also syncs the file so that a rename after it is safe.
class DiskFileWriter : public FileWriter {
  public:
    explicit DiskFileWriter(int fd) : fd_(fd) {}
    ~DiskFileWriter() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    void write(std::string_view text) override {
        if (fd_ < 0) {
            throw RunTimeError("Bad file name or number");
        }
        buffer_.append(text);
        if (buffer_.size() >= BUFFER_BYTES) {
            flush();
        }
    }

    void close() override {
        if (fd_ < 0) {
            return;
        }
        const int fd = fd_;
        try {
            flush();
        } catch (const RunTimeError&) {
            ::close(fd);
            fd_ = -1;
            throw;
        }
        fd_ = -1;
        const int synced = ::fsync(fd);
        const int sync_error = errno;
        if (::close(fd) != 0) {
            fail(errno);
        }
        if (synced != 0 && sync_error != EINVAL && sync_error != EROFS) {
            fail(sync_error);
        }
    }

  private:
    static constexpr std::size_t BUFFER_BYTES = 64 * 1024;

    void flush() {
        std::size_t offset = 0;
        while (offset < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + offset, buffer_.size() - offset);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                buffer_.clear();
                fail(errno);
            }
            offset += static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

    int fd_;
    std::string buffer_;
};

void sync_current_folder() {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string folder_of(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

void FileWriter::put(std::string_view text) {
    write(text);
    line_length_ += static_cast<int>(text.size());
}

void FileWriter::end_line() {
    write("\r\n");
    line_length_ = 0;
}

void FileWriter::write_line(std::string_view text) {
    put(text);
    end_line();
}

void FileSystem::discard_file(const std::string& name) {
    try {
        if (exists(name)) {
            delete_file(name);
        }
    } catch (const RunTimeError&) {
        // A file that cannot be removed as well is left for the user to see.
    }
}

std::unique_ptr<FileWriter> FileSystem::open_fresh_writer(const std::string& name) {
    if (exists(name)) {
        delete_file(name);
    }
    return open_writer(name, WriteMode::New);
}

void FileSystem::refuse_unless_writable(const std::string& name) {
    // A rename needs only the folder's permission; opening the old file for appending,
    // which changes nothing in it, keeps a read-only file as protected as writing it in
    // place would.
    if (exists(name)) {
        open_writer(name, WriteMode::Append)->close();
    }
}

void FileSystem::replace_file(const std::string& name, std::string_view content) {
    // The new content goes to a fresh file beside the old one; only a complete file is
    // renamed over it, so a failure at any step leaves the old file as it was.
    refuse_unless_writable(name);
    std::random_device random;
    const std::string temporary =
        folder_of(name) + ".kq-new-" + std::to_string(random() % 1000000000u) + ".tmp";
    auto writer = open_writer(temporary, WriteMode::New);
    try {
        writer->write(content);
        writer->close();
        rename_file(temporary, name);
    } catch (const RunTimeError&) {
        discard_file(temporary);
        throw;
    }
}

std::string DiskFileSystem::read_file(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw RunTimeError("Path/File access error");
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

std::unique_ptr<FileWriter> DiskFileSystem::open_writer(const std::string& name, WriteMode mode) {
    if (name.empty()) {
        throw RunTimeError("Bad file name");
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    switch (mode) {
        case WriteMode::Create:
            flags |= O_TRUNC;
            break;
        case WriteMode::Append:
            flags |= O_APPEND;
            break;
        case WriteMode::New:
            flags |= O_EXCL;
            break;
    }
    const int fd = ::open(name.c_str(), flags, 0644);
    if (fd < 0) {
        fail(errno);
    }
    return std::make_unique<DiskFileWriter>(fd);
}

bool DiskFileSystem::exists(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

std::uint64_t DiskFileSystem::file_size(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        fail(errno);
    }
    return static_cast<std::uint64_t>(info.st_size);
}

void DiskFileSystem::truncate(const std::string& name, std::uint64_t size) {
    if (::truncate(name.c_str(), static_cast<off_t>(size)) != 0) {
        fail(errno);
    }
}

void DiskFileSystem::delete_file(const std::string& name) {
    if (name.empty()) {
        throw RunTimeError("Bad file name");
    }
    if (::unlink(name.c_str()) != 0) {
        fail(errno);
    }
}

void DiskFileSystem::rename_file(const std::string& old_name, const std::string& new_name) {
    if (old_name.empty() || new_name.empty()) {
        throw RunTimeError("Bad file name");
    }
    if (::rename(old_name.c_str(), new_name.c_str()) != 0) {
        fail(errno);
    }
    sync_current_folder();
}

std::vector<std::string> DiskFileSystem::list_files(const std::string& pattern) {
    DIR* folder = ::opendir(".");
    if (folder == nullptr) {
        fail(errno);
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            matches_pattern(name, pattern)) {
            names.push_back(name);
        }
    }
    ::closedir(folder);
    if (names.empty()) {
        throw RunTimeError("File not found");
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::uint64_t DiskFileSystem::free_bytes() {
    struct statvfs info {};
    if (::statvfs(".", &info) != 0) {
        fail(errno);
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool DiskFileSystem::same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void check_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw RunTimeError("Bad file name");
    }
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    // Iterative wildcard match with one backtrack point for the last "*".
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace kq
