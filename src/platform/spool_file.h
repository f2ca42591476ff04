#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// A temporary file that has no name: made unlinked in the temporary folder ($TMPDIR, or
// /tmp), it holds what is too large to keep in memory until it is used, and vanishes
// with its descriptor, whatever way the program ends. Writes and reads go through a
// small buffer: it is written first, then read back from its beginning. A failing write
// or read is a RunTimeError with the errno's message ("Disk full").
class SpoolFile {
  public:
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    void write(std::string_view bytes);
    // Everything written reaches the file, and reading starts again at its beginning.
    void rewind();
    // Up to `size` bytes from the reading position; fewer only at the end of the file.
    std::size_t read(char* into, std::size_t size);
    // Exactly `size` bytes from `offset` of what was written, after rewind(), apart from
    // the reading position ("Input past end of file" beyond the end).
    void read_at(std::uint64_t offset, char* into, std::size_t size);
    // The descriptor, for a child process that reads the file from where it stands.
    int descriptor() const { return fd_; }

  private:
    void flush();

    int fd_ = -1;
    std::array<char, 64 * 1024> buffer_;
    std::size_t buffered_ = 0;  // bytes written to the buffer, not yet to the file
    std::size_t read_at_ = 0;   // the next byte of the buffer to read
    std::size_t read_end_ = 0;  // the buffer's bytes read from the file
};

}  // namespace kq
