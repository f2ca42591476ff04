#pragma once

#include <string>
#include <string_view>

namespace kq {

// Reads a text file field by field: a field ends at a comma or at a line end, blanks
// around it are dropped, a field in double quotes runs to the closing quote. The file
// ends at its physical end or at its first Ctrl-Z.
class FieldReader {
  public:
    explicit FieldReader(std::string content);

    // True when nothing but the end (or a Ctrl-Z) remains. Blanks still count as
    // content here: a line of blanks is one more (empty) field. Blanks that run into
    // the end without a line end are not, so reading them fails although at_end() is
    // false.
    bool at_end() const;
    // The next field; "Input past end of file" when only blanks remain.
    std::string read_field();

  private:
    void skip_blanks();
    void take_line_end();
    std::string read_quoted_field();
    std::string read_unquoted_field();

    std::string content_;
    std::size_t end_ = 0;  // the physical end or the first Ctrl-Z
    std::size_t position_ = 0;
};

}  // namespace kq
