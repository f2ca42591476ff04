#include "text/text_source.h"

#include "text/end_of_text.h"

namespace kq {

TextSource::TextSource(std::unique_ptr<FileReader> file)
    : file_(std::move(file)), buffer_(std::make_unique<std::array<char, BUFFER_BYTES>>()) {}

void TextSource::refill() {
    position_ = 0;
    filled_ = file_->read(buffer_->data(), buffer_->size());
    ended_ = filled_ == 0;
    const TextBeforeMark text = text_before_mark(buffer_->data(), filled_);
    filled_ = text.size;
    ended_ = ended_ || text.marked;
}

}  // namespace kq
