#include "text/text_source.h"

#include <cstring>

namespace kq {
namespace {

constexpr char CTRL_Z = 26;

}  // namespace

TextSource::TextSource(std::unique_ptr<FileReader> file)
    : file_(std::move(file)), buffer_(std::make_unique<std::array<char, BUFFER_BYTES>>()) {}

void TextSource::refill() {
    position_ = 0;
    filled_ = file_->read(buffer_->data(), buffer_->size());
    ended_ = filled_ == 0;
    if (const void* mark = std::memchr(buffer_->data(), CTRL_Z, filled_)) {
        filled_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_->data());
        ended_ = true;
    }
}

}  // namespace kq
