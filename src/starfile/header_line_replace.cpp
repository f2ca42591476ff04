#include "starfile/header_line_replace.h"

#include <array>
#include <memory>

#include "platform/run_time_error.h"

namespace kq {
namespace {

constexpr std::size_t COPY_BLOCK_BYTES = 64 * 1024;

// Copies a file's bytes as they come, block by block, putting `text` in the place of
// the target line's own bytes.
class LineReplacingCopy {
  public:
    LineReplacingCopy(int target_line, std::string_view text, FileWriter& out)
        : target_(target_line), text_(text), out_(out) {}

    void copy(std::string_view block) {
        std::size_t i = 0;
        if (pending_cr_ && !block.empty()) {
            pending_cr_ = false;
            if (block[0] == '\n') {
                out_.write(block.substr(0, 1));  // the LF of a CR LF split between blocks
                i = 1;
            }
        }
        while (i < block.size()) {
            i = line_ < target_ ? copy_through_line_end(block, i) : replace_or_copy(block, i);
        }
    }

    // After the last block: the target line must have begun.
    void finish() const {
        if (!written_) {
            throw RunTimeError("Input past end of file");
        }
    }

  private:
    std::size_t copy_through_line_end(std::string_view block, std::size_t i) {
        const std::size_t end = block.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            out_.write(block.substr(i));
            return block.size();
        }
        std::size_t next = end + 1;
        if (block[end] == '\r') {
            if (next == block.size()) {
                pending_cr_ = true;
            } else if (block[next] == '\n') {
                ++next;
            }
        }
        out_.write(block.substr(i, next - i));
        ++line_;
        return next;
    }

    std::size_t replace_or_copy(std::string_view block, std::size_t i) {
        if (line_ > target_) {
            out_.write(block.substr(i));
            return block.size();
        }
        if (!written_) {
            out_.write(text_);
            written_ = true;
        }
        const std::size_t end = block.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            return block.size();  // the old line's bytes go on in the next block
        }
        ++line_;  // its line end is copied as it was
        return end;
    }

    int target_;
    std::string_view text_;
    FileWriter& out_;
    int line_ = 1;
    bool pending_cr_ = false;  // the block ended in a CR that may have an LF after it
    bool written_ = false;
};

}  // namespace

void replace_header_line(FileSystem& files, const std::string& file_name, HeaderLine line,
                         std::string_view text) {
    const std::unique_ptr<FileReader> reader = files.open_reader(file_name);
    files.replace_file(file_name, [&](FileWriter& out) {
        LineReplacingCopy copy(static_cast<int>(line), text, out);
        auto block = std::make_unique<std::array<char, COPY_BLOCK_BYTES>>();
        for (;;) {
            const std::size_t count = reader->read(block->data(), block->size());
            if (count == 0) {
                break;
            }
            copy.copy(std::string_view(block->data(), count));
        }
        copy.finish();
    });
}

}  // namespace kq
