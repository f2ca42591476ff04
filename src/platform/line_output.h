#pragma once

#include <string_view>

namespace kq {

// A destination that text is written to line by line: the screen, the printer or a
// file. It knows how many characters its current line holds, which the zone and
// column moves of the text rules need.
class LineOutput {
  public:
    virtual ~LineOutput() = default;
    virtual void put(std::string_view text) = 0;
    virtual void end_line() = 0;
    // Characters already on the current line (0 on a new line).
    virtual int line_length() const = 0;
};

}  // namespace kq
