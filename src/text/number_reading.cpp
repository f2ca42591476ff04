#include "text/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/run_time_error.h"

namespace kq {

namespace {

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Characters a number may hold anywhere inside it without being ended by them.
bool is_ignored_inside(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool is_exponent_letter(char ch) {
    return ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd';
}

// Reads the text character by character, gathering a clean copy of the number
// ("-12.5e+3") that strtod then converts.
class NumberScanner {
  public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    NumberScan scan() {
        // Blanks, tabs and line ends before the number are passed over like those inside
        // it (a carriage return cannot reach here from a file field or a typed line).
        take_if([](char ch) { return ch == '+' || ch == '-'; });
        bool mantissa_digits = take_digits();
        if (take_if([](char ch) { return ch == '.'; })) {
            mantissa_digits = take_digits() || mantissa_digits;
        }
        if (mantissa_digits && next_is(is_exponent_letter)) {
            take_exponent();
        }
        return result(mantissa_digits);
    }

  private:
    void skip_ignored() {
        while (index_ < text_.size() && is_ignored_inside(text_[index_])) {
            ++index_;
        }
    }

    template <class Predicate>
    bool next_is(Predicate predicate) {
        skip_ignored();
        return index_ < text_.size() && predicate(text_[index_]);
    }

    template <class Predicate>
    bool take_if(Predicate predicate) {
        if (!next_is(predicate)) {
            return false;
        }
        clean_.push_back(text_[index_++]);
        return true;
    }

    bool take_digits() {
        bool any = false;
        while (take_if(is_digit)) {
            any = true;
        }
        return any;
    }

    // "E", "e", "D" or "d", an optional sign and digits; a letter without digits after
    // it adds nothing to the value.
    void take_exponent() {
        ++index_;
        std::string exponent = "e";
        skip_ignored();
        if (index_ < text_.size() && (text_[index_] == '+' || text_[index_] == '-')) {
            exponent.push_back(text_[index_++]);
        }
        bool any = false;
        while (next_is(is_digit)) {
            exponent.push_back(text_[index_++]);
            any = true;
        }
        if (any) {
            clean_ += exponent;
        }
    }

    NumberScan result(bool any_digit) {
        NumberScan scan;
        scan.end = index_;
        scan.any_digit = any_digit;
        if (any_digit) {
            // strtod rounds to the nearest double; only a value beyond the double range
            // comes back infinite.
            scan.value = std::strtod(clean_.c_str(), nullptr);
            if (std::isinf(scan.value)) {
                scan.overflow = true;
                scan.value = 0;
            }
        }
        return scan;
    }

    std::string_view text_;
    std::size_t index_ = 0;
    std::string clean_;
};

// The common case read directly: optional blanks, a sign, digits with at most one
// point, then nothing that could continue the number. Gives nothing for every other text,
// which the scanner then reads; both give the same value, the nearest double.
std::optional<NumberScan> scan_plain_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_ignored_inside(text[i])) {
        ++i;
    }
    std::size_t first = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        first += text[i] == '+' ? 1 : 0;
        ++i;
    }
    bool any_digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            any_digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    const std::size_t number_end = i;
    while (i < text.size() && is_ignored_inside(text[i])) {
        ++i;
    }
    if (!any_digit ||
        (i < text.size() && (is_digit(text[i]) || text[i] == '.' || is_exponent_letter(text[i])))) {
        return std::nullopt;
    }
    NumberScan scan;
    const auto [rest, error] =
        std::from_chars(text.data() + first, text.data() + number_end, scan.value);
    if (error != std::errc() || rest != text.data() + number_end) {
        return std::nullopt;
    }
    scan.end = i;
    scan.any_digit = true;
    return scan;
}

}  // namespace

NumberScan scan_number(std::string_view text) {
    if (const auto plain = scan_plain_number(text)) {
        return *plain;
    }
    return NumberScanner(text).scan();
}

double parse_number(std::string_view text) {
    const NumberScan scan = scan_number(text);
    if (scan.overflow) {
        throw RunTimeError("Overflow");
    }
    return scan.value;
}

}  // namespace kq
