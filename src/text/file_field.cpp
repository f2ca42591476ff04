#include "text/file_field.h"

#include "platform/run_time_error.h"

namespace kq {

namespace {

constexpr char CTRL_Z = 26;

}  // namespace

FieldReader::FieldReader(std::string content, ClosingQuote closing)
    : content_(std::move(content)), closing_(closing) {
    end_ = content_.find(CTRL_Z);
    if (end_ == std::string::npos) {
        end_ = content_.size();
    }
}

bool FieldReader::at_end() const {
    return position_ >= end_;
}

std::string FieldReader::read_field() {
    skip_blanks();
    if (at_end()) {
        throw RunTimeError("Input past end of file");
    }
    if (content_[position_] == '"') {
        return read_quoted_field();
    }
    return read_unquoted_field();
}

void FieldReader::skip_blanks() {
    while (!at_end() && content_[position_] == ' ') {
        ++position_;
    }
}

bool FieldReader::at_line_end() const {
    return !at_end() && (content_[position_] == '\r' || content_[position_] == '\n');
}

// Consumes a line end: CR LF, a lone CR or a lone LF.
void FieldReader::take_line_end() {
    const char first = content_[position_++];
    if (first == '\r' && !at_end() && content_[position_] == '\n') {
        ++position_;
    }
}

std::string FieldReader::read_quoted_field() {
    ++position_;  // the opening quote
    const std::size_t closing = closing_quote_from(position_);
    const std::size_t field_end = closing < end_ ? closing : end_;
    std::string field = content_.substr(position_, field_end - position_);
    position_ = field_end < end_ ? field_end + 1 : end_;
    // What stands after the closing quote: blanks, then a comma or a line end that
    // belongs to this field; anything else begins the next one.
    skip_blanks();
    if (!at_end() && content_[position_] == ',') {
        ++position_;
    } else if (at_line_end()) {
        take_line_end();
    }
    return field;
}

std::size_t FieldReader::closing_quote_from(std::size_t from) const {
    std::size_t quote = content_.find('"', from);
    if (closing_ == ClosingQuote::BeforeSeparator) {
        while (quote < end_ && !separator_follows(quote + 1)) {
            quote = content_.find('"', quote + 1);
        }
    }
    return quote;
}

bool FieldReader::separator_follows(std::size_t at) const {
    while (at < end_ && content_[at] == ' ') {
        ++at;
    }
    return at >= end_ || content_[at] == ',' || content_[at] == '\r' || content_[at] == '\n';
}

std::string FieldReader::read_unquoted_field() {
    std::string field;
    while (!at_end()) {
        const char ch = content_[position_];
        if (ch == ',') {
            ++position_;
            break;
        }
        if (ch == '\r' || ch == '\n') {
            take_line_end();
            break;
        }
        ++position_;
        // A NUL is no character of a text.
        if (ch != '\0') {
            field.push_back(ch);
        }
    }
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = field.find_last_not_of(' ');
    return field.substr(first, last + 1 - first);
}

}  // namespace kq
