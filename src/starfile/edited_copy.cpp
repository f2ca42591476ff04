#include "starfile/edited_copy.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "starfile/star_file_lines.h"

namespace kq {

EditedCopy::EditedCopy(FileSystem& files, const std::string& name, FileWriter& out)
    : reader_(files.open_reader(name)),
      out_(out),
      buffer_(std::make_unique_for_overwrite<char[]>(BLOCK_BYTES)) {}

void EditedCopy::edit(const ByteEdit& edit) {
    pass_to(edit.offset, true);
    out_.write(edit.text);
    pass_to(edit.offset + edit.length, false);
}

void EditedCopy::finish() {
    out_.write(std::string_view(buffer_.get() + used_, filled_ - used_));
    used_ = filled_;
    copy_rest_of_file(*reader_, out_);
}

void EditedCopy::pass_to(std::uint64_t offset, bool copy) {
    while (position_ < offset) {
        if (used_ == filled_) {
            if (!copy && offset - position_ > BLOCK_BYTES) {
                reader_->skip(offset - position_);
                position_ = offset;
                return;
            }
            used_ = 0;
            filled_ = reader_->read(buffer_.get(), BLOCK_BYTES);
            if (filled_ == 0) {
                throw RunTimeError("Input past end of file");
            }
        }
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(filled_ - used_, offset - position_));
        if (copy) {
            out_.write(std::string_view(buffer_.get() + used_, n));
        }
        used_ += n;
        position_ += n;
    }
}

}  // namespace kq
