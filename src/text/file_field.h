#pragma once

#include <string>
#include <string_view>

namespace kq {

// Reads a text file field by field: a field ends at a comma or at a line end (CR LF, a
// lone CR or a lone LF), blanks around it are dropped, a field in double quotes runs to the closing
// quote. The file ends at its physical end or at its first Ctrl-Z.
class FieldReader {
  public:
    // Which double quote ends a quoted field.
    enum class ClosingQuote {
        First,            // the next one, as every file of the observer is read
        BeforeSeparator,  // the next one followed (after blanks) by a comma, a line end or
                          // the end: for the program's own files of quoted fields, whose
                          // texts may hold a quote ("3\" star")
    };

    explicit FieldReader(std::string content, ClosingQuote closing = ClosingQuote::First);

    // True when nothing but the end (or a Ctrl-Z) remains. Blanks still count as
    // content here: a line of blanks is one more (empty) field. Blanks that run into
    // the end without a line end are not, so reading them fails although at_end() is
    // false.
    bool at_end() const;
    // The next field; "Input past end of file" when only blanks remain.
    std::string read_field();

  private:
    void skip_blanks();
    bool at_line_end() const;
    void take_line_end();
    std::string read_quoted_field();
    std::string read_unquoted_field();
    std::size_t closing_quote_from(std::size_t from) const;
    bool separator_follows(std::size_t at) const;

    std::string content_;
    ClosingQuote closing_;
    std::size_t end_ = 0;  // the physical end or the first Ctrl-Z
    std::size_t position_ = 0;
};

}  // namespace kq
