#include "text/number_reading.h"

#include <cmath>
#include <cstdint>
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

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Digits whose whole number a double holds exactly (below 2^53).
constexpr int EXACT_DIGITS_MAX = 15;

// The common case read directly: optional blanks, a sign, at most 15 digits with at most
// one point, then nothing that could continue the number. The digits form a whole
// number held exactly, and one division by an exact power of ten rounds once, to the
// nearest double, as the scanner's conversion does. Gives nothing for every other text,
// which the scanner then reads.
std::optional<NumberScan> scan_plain_number(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto digit_value = [](char ch) { return static_cast<unsigned>(ch) - '0'; };
    const char* p = begin;
    while (p < end && is_ignored_inside(*p)) {
        ++p;
    }
    if (p == end || !(digit_value(*p) < 10 || *p == '.' || *p == '+' || *p == '-')) {
        // Nothing that can begin a number ("<12.8", a blank piece): 0, read up to here.
        NumberScan none;
        none.end = static_cast<std::size_t>(p - begin);
        return none;
    }
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    std::uint64_t digits = 0;
    const char* const integer_first = p;
    for (unsigned digit = 0; p < end && (digit = digit_value(*p)) < 10; ++p) {
        digits = digits * 10 + digit;
    }
    long digit_count = p - integer_first;
    long decimals = 0;
    if (p < end && *p == '.') {
        const char* const fraction_first = ++p;
        for (unsigned digit = 0; p < end && (digit = digit_value(*p)) < 10; ++p) {
            digits = digits * 10 + digit;
        }
        decimals = p - fraction_first;
        digit_count += decimals;
    }
    while (p < end && is_ignored_inside(*p)) {
        ++p;
    }
    if (digit_count == 0 || digit_count > EXACT_DIGITS_MAX ||
        (p < end && (digit_value(*p) < 10 || *p == '.' || is_exponent_letter(*p)))) {
        return std::nullopt;
    }
    NumberScan scan;
    const double whole = static_cast<double>(digits);
    scan.value = decimals == 0 ? whole : whole / EXACT_POWERS_OF_TEN[decimals];
    if (negative) {
        scan.value = -scan.value;
    }
    scan.end = static_cast<std::size_t>(p - begin);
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
