#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kq {

// A value for a template field: a number for a digit field (a single-precision value
// is passed widened to double, which is exact), a text for a whole-text field "&".
using TemplateValue = std::variant<double, std::string>;

// A template parsed once into literal runs, digit fields ("##", "##.#", ".#") and
// whole-text fields ("&"), then formatted from the parsed form.
class Template {
  public:
    explicit Template(std::string_view text);
    std::string format(const std::vector<TemplateValue>& values) const;

    struct Piece {
        enum class Kind { Literal, Digits, Text } kind = Kind::Literal;
        std::string literal;
        int integer_positions = 0;
        int decimal_positions = 0;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

  private:
    std::vector<Piece> pieces_;
};

// Values through a template: literals and formatted values in template order. An
// infinite or undefined number fails with the run-time error "Overflow"; a template
// without a field, a value of the wrong kind or a value too many is a programming error
// (std::logic_error).
std::string format_template(std::string_view template_text,
                            const std::vector<TemplateValue>& values);

// A number written without a template: sign blank or "-", the shortest form of 7
// (single) or 16 (double) significant digits, fixed or exponent form, one blank after.
// An infinite or undefined value fails with "Overflow" like a template.
std::string format_plain_number(float value);
std::string format_plain_number(double value);

}  // namespace kq
