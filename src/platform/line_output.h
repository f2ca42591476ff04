#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Collects the lines in memory, so that the column moves of the text rules can lay out
// lines before they go anywhere in one piece. A line counts once it is ended.
class LineCollector : public LineOutput {
  public:
    void put(std::string_view text) override { current_ += text; }
    void end_line() override {
        lines_.push_back(std::move(current_));
        current_.clear();
    }
    int line_length() const override { return static_cast<int>(current_.size()); }

    void write_line(std::string_view text) {
        put(text);
        end_line();
    }
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> take_lines() { return std::exchange(lines_, {}); }

  private:
    std::string current_;
    std::vector<std::string> lines_;
};

}  // namespace kq
