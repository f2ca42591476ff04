#include "platform/run_time_error.h"

#include <cerrno>

namespace kq {

std::string errno_message(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
        case ELOOP:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
            return "Permission denied";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Disk full";
        case EMFILE:
        case ENFILE:
            return "Too many files";
        case EIO:
            return "Device I/O error";
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return "Bad file name";
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EXDEV:
        case EBUSY:
        case ETXTBSY:
            return "Path/File access error";
        case ENXIO:
        case ENODEV:
            return "Device unavailable";
        case ETIMEDOUT:
            return "Device timeout";
        case ENOMEM:
            return "Out of memory";
        default:
            return "Device I/O error";
    }
}

}  // namespace kq
