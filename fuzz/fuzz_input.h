#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kq::fuzz {

// A property of the code under fuzzing that an input broke. Uncaught, it stops the
// fuzzer with the input saved; in the regression test it fails the test with its text.
class PropertyViolation : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

inline void check(bool holds, const std::string& property) {
    if (!holds) {
        throw PropertyViolation(property);
    }
}

// The fuzzer's bytes taken apart into the values a target needs; past the end every
// value is zero or empty, so that any input is a valid one.
class FuzzInput {
  public:
    explicit FuzzInput(std::string_view data) : data_(data) {}

    std::uint8_t byte() {
        return position_ < data_.size() ? static_cast<std::uint8_t>(data_[position_++]) : 0;
    }

    template <class Value>
    Value bits() {
        unsigned char raw[sizeof(Value)] = {};
        for (auto& b : raw) {
            b = byte();
        }
        Value value;
        std::memcpy(&value, raw, sizeof value);
        return value;
    }

    // A text of up to `limit` bytes, its length given by the next byte pair.
    std::string text(std::size_t limit) {
        const std::size_t length = std::min<std::size_t>(bits<std::uint16_t>(), limit);
        return std::string(take(length));
    }

    std::string_view take(std::size_t length) {
        const std::string_view piece = data_.substr(std::min(position_, data_.size()), length);
        position_ += piece.size();
        return piece;
    }

    std::string_view rest() { return take(data_.size()); }

  private:
    std::string_view data_;
    std::size_t position_ = 0;
};

}  // namespace kq::fuzz
