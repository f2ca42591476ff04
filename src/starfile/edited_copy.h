#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kq {

// One stretch of the old file that the new file holds otherwise: `length` bytes from
// `offset` give way to `text` (a length of 0 inserts the text before that offset).
struct ByteEdit {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string_view text;
};

// Writes the old file with its edits, given in the order of their offsets, and every
// other byte copied as it was, through one buffer: a sort makes an edit of every line,
// an import inserts lines between the old ones.
class EditedCopy {
  public:
    EditedCopy(FileSystem& files, const std::string& name, FileWriter& out);

    void edit(const ByteEdit& edit);
    // The rest of the old file, to its physical end (the bytes after a Ctrl-Z mark too).
    void finish();

  private:
    static constexpr std::size_t BLOCK_BYTES = 64 * 1024;

    // Goes on to an offset of the old file, copying the bytes on the way or not.
    void pass_to(std::uint64_t offset, bool copy);

    std::unique_ptr<FileReader> reader_;
    FileWriter& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t position_ = 0;  // of the old file, at buffer_[used_]
};

}  // namespace kq
