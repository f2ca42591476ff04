#include "text/number_format.h"

#include <algorithm>
#include <stdexcept>

#include "text/digit_field.h"

namespace kq {

namespace {

bool is_digit_position(std::string_view text, std::size_t index) {
    return index < text.size() && text[index] == '#';
}

std::size_t count_positions(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (is_digit_position(text, end)) {
        ++end;
    }
    return end - from;
}

// A digit field starts at a "#", or at a "." directly followed by "#".
bool digit_field_starts(std::string_view text, std::size_t index) {
    return is_digit_position(text, index) ||
           (index < text.size() && text[index] == '.' && is_digit_position(text, index + 1));
}

}  // namespace

Template::Template(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        if (digit_field_starts(text, index)) {
            Piece field{Piece::Kind::Digits, "", 0, 0};
            field.integer_positions = static_cast<int>(count_positions(text, index));
            index += static_cast<std::size_t>(field.integer_positions);
            // The point belongs to the field only when decimal positions follow it:
            // "Magn." ends in a literal point.
            if (index < text.size() && text[index] == '.' && is_digit_position(text, index + 1)) {
                field.decimal_positions = static_cast<int>(count_positions(text, index + 1));
                index += 1 + static_cast<std::size_t>(field.decimal_positions);
            }
            pieces_.push_back(field);
        } else if (text[index] == '&') {
            pieces_.push_back(Piece{Piece::Kind::Text, "", 0, 0});
            ++index;
        } else {
            if (pieces_.empty() || pieces_.back().kind != Piece::Kind::Literal) {
                pieces_.push_back(Piece{Piece::Kind::Literal, "", 0, 0});
            }
            pieces_.back().literal.push_back(text[index]);
            ++index;
        }
    }
    const bool has_field = std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
        return piece.kind != Piece::Kind::Literal;
    });
    if (!has_field) {
        throw std::logic_error("template without a field: \"" + std::string(text) + "\"");
    }
}

std::string Template::format(const std::vector<TemplateValue>& values) const {
    std::string text;
    std::size_t next_value = 0;
    for (const Piece& piece : pieces_) {
        if (piece.kind == Piece::Kind::Literal) {
            text += piece.literal;
            continue;
        }
        if (next_value == values.size()) {
            break;  // the values ran out: stop at this field
        }
        const TemplateValue& value = values[next_value++];
        if (piece.kind == Piece::Kind::Digits) {
            if (!std::holds_alternative<double>(value)) {
                throw std::logic_error("a text given for a digit field");
            }
            text += format_digit_field(std::get<double>(value), piece.integer_positions,
                                       piece.decimal_positions);
        } else {
            if (!std::holds_alternative<std::string>(value)) {
                throw std::logic_error("a number given for a text field");
            }
            text += std::get<std::string>(value);
        }
    }
    if (next_value < values.size()) {
        throw std::logic_error("more values than the template has fields");
    }
    return text;
}

std::string format_template(std::string_view template_text,
                            const std::vector<TemplateValue>& values) {
    return Template(template_text).format(values);
}

}  // namespace kq
