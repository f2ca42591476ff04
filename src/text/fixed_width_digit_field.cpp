#include "text/fixed_width_digit_field.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "text/decimal_digits.h"

namespace kq {
namespace {

using Wide = unsigned __int128;

constexpr std::array<std::uint64_t, 20> powers(std::uint64_t base) {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t power = 1;
    for (auto& entry : table) {
        entry = power;
        power *= base;  // wraps past the last entry, which is never read
    }
    return table;
}

constexpr std::array<std::uint64_t, 20> POWERS_OF_TEN = powers(10);  // to 10^19

// 5^0 to 5^22: the factor that turns 2^-D into 10^-D, for the up to 22 decimals of a
// 16-digit form of a magnitude from SMALLEST_ROUNDED on.
constexpr std::array<std::uint64_t, 23> POWERS_OF_FIVE = [] {
    std::array<std::uint64_t, 23> table{};
    std::uint64_t power = 1;
    for (auto& entry : table) {
        entry = power;
        power *= 5;
    }
    return table;
}();

constexpr std::uint64_t SIXTEEN_DIGITS_END = POWERS_OF_TEN[STORED_SIGNIFICANT_DIGITS];
// Whole numbers below this are exact as doubles and keep their units below 2^64 at every
// decimals taken.
constexpr std::uint64_t WHOLE_NUMBERS_END = std::uint64_t{1} << 40;

// Below this magnitude the 16-digit form (at most 9e-6 and a hair) is below half a unit
// of the fourth decimal, so it rounds to 0 units at every decimals the writer takes.
constexpr double SMALLEST_ROUNDED = 9e-6;
// From here on a 16-digit form has no decimal left, nothing for the field to round
// (10^15 is exact as a double).
constexpr double LARGEST_ROUNDED_END = 1e15;

// floor(log10(2^exponent)), exact for every binary exponent of the range taken.
int floor_log10_of_power_of_two(int exponent) {
    constexpr int LOG10_2_SCALED = 78913;  // log10(2) * 2^18, rounded down
    return (exponent * LOG10_2_SCALED) >> 18;
}

// The exact value's first 16 significant digits rounded half up, as a whole number
// (10^16 when the carry runs through them), and how many of them stand after the point;
// NO_DECIMALS there when the magnitude lies outside the range taken.
struct SixteenDigits {
    std::uint64_t digits;
    int decimals;
};
constexpr int NO_DECIMALS = -1;

// For a normal magnitude m * 2^e from SMALLEST_ROUNDED to LARGEST_ROUNDED_END: its value
// times 10^decimals is m * 5^decimals * 2^(e + decimals), a product that 128 bits hold
// exactly; the shift right gives the whole part and leaves the bits after the point.
SixteenDigits sixteen_digits(double magnitude) {
    constexpr int MANTISSA_BITS = 52;
    constexpr int EXPONENT_BIAS = 1023;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binary_exponent = static_cast<int>(bits >> MANTISSA_BITS) - EXPONENT_BIAS;
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << MANTISSA_BITS) - 1)) | (std::uint64_t{1} << MANTISSA_BITS);
    // The magnitude lies in [2^b, 2^(b+1)), so it has this many digits before the point
    // or one more; with one more, the product below has 17 digits instead of 16.
    const int point_at_least = floor_log10_of_power_of_two(binary_exponent) + 1;
    const int decimals = STORED_SIGNIFICANT_DIGITS - point_at_least;
    const int shift = MANTISSA_BITS - binary_exponent - decimals;  // from 2 to 48 here
    if (decimals < 0 || decimals >= static_cast<int>(POWERS_OF_FIVE.size()) || shift < 1 ||
        shift > 100) {
        return {0, NO_DECIMALS};
    }
    const Wide product = Wide{mantissa} * POWERS_OF_FIVE[static_cast<std::size_t>(decimals)];
    const Wide whole = product >> shift;
    const Wide after_point = product & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (whole < SIXTEEN_DIGITS_END / 10) {
        return {0, NO_DECIMALS};  // fewer than 16 digits: the estimate of the point was off
    }
    if (whole < SIXTEEN_DIGITS_END) {
        // Exactly 16 digits: the bits after the point decide.
        return {static_cast<std::uint64_t>(whole) + (after_point >= half ? 1 : 0), decimals};
    }
    if (whole < Wide{SIXTEEN_DIGITS_END} * 10) {
        // 17 digits: the 17th decides on its own, the bits after the point being less
        // than one unit of it (a tie needs the 17th to be 5 and nothing after it, and
        // 5 or more rounds up either way).
        const auto seventeen = static_cast<std::uint64_t>(whole);
        return {seventeen / 10 + (seventeen % 10 >= 5 ? 1 : 0), decimals - 1};
    }
    return {0, NO_DECIMALS};
}

// n / 10^k for each k of the table, a division by a constant (which the compiler makes a
// multiplication) chosen by k, rather than a division by a number read from a table.
using Divider = std::uint64_t (*)(std::uint64_t);
template <std::size_t... K>
constexpr std::array<Divider, sizeof...(K)> dividers(std::index_sequence<K...>) {
    return {[](std::uint64_t n) { return n / POWERS_OF_TEN[K]; }...};
}
constexpr auto DIVIDED_BY_POWER_OF_TEN = dividers(std::make_index_sequence<POWERS_OF_TEN.size()>());

std::uint64_t divided_by_power_of_ten(std::uint64_t n, int k) {
    return DIVIDED_BY_POWER_OF_TEN[static_cast<std::size_t>(k)](n);
}

// "00" to "99": the integer digits are written two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Units of the field's last decimal (rounded_field_units), NO_UNITS where it has none.
constexpr std::uint64_t NO_UNITS = ~std::uint64_t{0};

// Below this the units of a product are whole numbers of a double with bits to spare
// after the point; every field that the 16-digit form reaches to its last decimal is
// below it (the form ends before the last decimal only from 10^16 units on).
constexpr double DIRECT_UNITS_END = 0x1p52;
// How far, in units, the product and the form times 10^decimals may each lie from the
// exact value's units, per unit of them: the form by half a unit of its 16th digit (at
// most 5e-16 of the units, the value having at most one digit more than they show), the
// product by half a binary unit of 53 bits (1.1e-16). A product farther than the sum from
// a half unit rounds to the same whole number as the form; this is more than the sum.
constexpr double NEAR_A_HALF_PER_UNIT = 1e-15;

// The field's units rounded half up from the value times 10^decimals in double precision,
// where that product lies far enough from a half unit that the 16-digit form rounds the
// same way (nearly every value); NO_UNITS otherwise, for the exact way.
template <int Decimals>
std::uint64_t units_far_from_a_half(double magnitude) {
    constexpr auto scale = static_cast<double>(POWERS_OF_TEN[Decimals]);
    const double product = magnitude * scale;
    if (!(product < DIRECT_UNITS_END)) {
        return NO_UNITS;
    }
    const auto whole = static_cast<std::uint64_t>(product);
    const double after_point = product - static_cast<double>(whole);
    if (std::fabs(after_point - 0.5) <= product * NEAR_A_HALF_PER_UNIT) {
        return NO_UNITS;
    }
    return whole + (after_point > 0.5 ? 1 : 0);
}

// The decimals are a constant of each instance, so that every division by a power of
// ten but one is by a constant.
template <int Decimals>
std::uint64_t field_units(double magnitude) {
    static_assert(Decimals >= 0 && Decimals <= FIXED_WIDTH_DECIMALS_MAX);
    constexpr int decimals = Decimals;
    if (!(magnitude >= 0) || !(magnitude < LARGEST_ROUNDED_END)) {
        return NO_UNITS;
    }
    // A whole number of 16 digits or fewer is its own 16-digit form (the day, the time,
    // a magnitude of 0 or 12).
    if (const auto whole = static_cast<std::uint64_t>(magnitude);
        static_cast<double>(whole) == magnitude && whole < WHOLE_NUMBERS_END) {
        return whole * POWERS_OF_TEN[static_cast<std::size_t>(decimals)];
    }
    if (magnitude < SMALLEST_ROUNDED) {
        return 0;
    }
    if (const std::uint64_t units = units_far_from_a_half<Decimals>(magnitude); units != NO_UNITS) {
        return units;
    }
    const SixteenDigits form = sixteen_digits(magnitude);
    const int dropped = form.decimals - decimals;
    if (form.decimals == NO_DECIMALS || dropped < 0) {
        return NO_UNITS;  // or the 16 digits end before the field's last decimal
    }
    if (dropped == 0) {
        return form.digits;
    }
    if (dropped > STORED_SIGNIFICANT_DIGITS) {
        return 0;  // even 10^16 is below half a unit of the field's last decimal
    }
    // Half up at the field's last decimal: half a unit is 5 followed by zeros.
    const std::uint64_t unit = POWERS_OF_TEN[static_cast<std::size_t>(dropped)];
    const std::uint64_t kept = divided_by_power_of_ten(form.digits, dropped);
    return kept + (form.digits - kept * unit >= unit / 2 ? 1 : 0);
}

template <int Decimals>
bool write_field(double value, int integer_positions, char* out) {
    constexpr int decimal_positions = Decimals;
    if (integer_positions < 0 || !std::isfinite(value)) {
        return false;
    }
    const std::uint64_t units = field_units<Decimals>(std::fabs(value));
    if (units == NO_UNITS) {
        return false;
    }
    // Negative zero is written as zero; every other negative value keeps its sign, even
    // one that rounds to zero ("-0.0").
    const bool negative = value < 0;
    const int room = integer_positions - (negative ? 1 : 0);  // for the integer digits
    const std::uint64_t integer = units / POWERS_OF_TEN[decimal_positions];
    if (room < 0 || (room < static_cast<int>(POWERS_OF_TEN.size()) &&
                     integer >= POWERS_OF_TEN[static_cast<std::size_t>(room)])) {
        return false;  // the "%" form
    }
    // Right to left: the decimals and the point, the integer digits, the sign, blanks.
    char* at = out + digit_field_width(integer_positions, decimal_positions);
    std::uint64_t rest = units;
    for (int place = 0; place < decimal_positions; ++place) {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (decimal_positions > 0) {
        *--at = '.';
    }
    if (rest == 0 && room >= 1) {
        *--at = '0';  // "  -0.5": a 0 where no integer digit is and a position is spare
    }
    for (; rest >= 10; rest /= 100) {
        at -= 2;
        std::memcpy(at, &DIGIT_PAIRS[2 * (rest % 100)], 2);
    }
    if (rest != 0) {
        *--at = static_cast<char>('0' + rest);
    }
    if (negative) {
        *--at = '-';  // "  -12.3", or "-.5" when not even the 0 fits
    }
    while (at != out) {
        *--at = ' ';
    }
    return true;
}

// Calls a template's instance for the decimals from 0 to FIXED_WIDTH_DECIMALS_MAX;
// `none` for any other.
template <class Result, class Call>
Result for_decimals(int decimals, Result none, Call call) {
    switch (decimals) {
        case 0:
            return call(std::integral_constant<int, 0>());
        case 1:
            return call(std::integral_constant<int, 1>());
        case 2:
            return call(std::integral_constant<int, 2>());
        case 3:
            return call(std::integral_constant<int, 3>());
        case 4:
            return call(std::integral_constant<int, 4>());
        default:
            return none;
    }
}
static_assert(FIXED_WIDTH_DECIMALS_MAX == 4, "for_decimals calls one instance for each");

}  // namespace

std::optional<std::uint64_t> rounded_field_units(double magnitude, int decimals) {
    const std::uint64_t units = for_decimals(
        decimals, NO_UNITS, [&](auto constant) { return field_units<constant()>(magnitude); });
    return units == NO_UNITS ? std::nullopt : std::optional(units);
}

bool write_fitting_digit_field(double value, int integer_positions, int decimal_positions,
                               char* out) {
    return for_decimals(decimal_positions, false, [&](auto decimals) {
        return write_field<decimals()>(value, integer_positions, out);
    });
}

}  // namespace kq
