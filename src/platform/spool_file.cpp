#include "platform/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/run_time_error.h"

namespace kq {
namespace {

std::string temporary_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// O_TMPFILE makes the file without a name at all; where the file system has no such
// files, a unique name is made and unlinked at once.
int open_unlinked(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string path = folder + "/kq-spool-XXXXXX";
    const int named = ::mkostemp(path.data(), O_CLOEXEC);
    if (named < 0) {
        throw RunTimeError(errno_message(errno));
    }
    ::unlink(path.c_str());
    return named;
}

}  // namespace

SpoolFile::SpoolFile() : fd_(open_unlinked(temporary_folder())) {}

SpoolFile::~SpoolFile() {
    ::close(fd_);
}

void SpoolFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (buffered_ == buffer_.size()) {
            flush();
        }
        const std::size_t taken = std::min(bytes.size(), buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes.data(), taken);
        buffered_ += taken;
        bytes.remove_prefix(taken);
    }
}

void SpoolFile::flush() {
    std::string_view pending(buffer_.data(), buffered_);
    while (!pending.empty()) {
        const ssize_t n = ::write(fd_, pending.data(), pending.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw RunTimeError(n < 0 ? errno_message(errno) : "Disk full");
        }
        pending.remove_prefix(static_cast<std::size_t>(n));
    }
    buffered_ = 0;
}

void SpoolFile::rewind() {
    flush();
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        throw RunTimeError(errno_message(errno));
    }
    read_at_ = 0;
    read_end_ = 0;
}

std::size_t SpoolFile::read(char* into, std::size_t size) {
    std::size_t given = 0;
    while (given < size) {
        if (read_at_ == read_end_) {
            ssize_t n = 0;
            do {
                n = ::read(fd_, buffer_.data(), buffer_.size());
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                throw RunTimeError(errno_message(errno));
            }
            if (n == 0) {
                break;
            }
            read_at_ = 0;
            read_end_ = static_cast<std::size_t>(n);
        }
        const std::size_t taken = std::min(size - given, read_end_ - read_at_);
        std::memcpy(into + given, buffer_.data() + read_at_, taken);
        read_at_ += taken;
        given += taken;
    }
    return given;
}

void SpoolFile::read_at(std::uint64_t offset, char* into, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pread(fd_, into, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw RunTimeError(errno_message(errno));
        }
        if (n == 0) {
            throw RunTimeError("Input past end of file");
        }
        into += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
}

}  // namespace kq
