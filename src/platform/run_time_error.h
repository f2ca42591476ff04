#pragma once

#include <stdexcept>
#include <string>

namespace kq {

// The one error type of the program: a failing file, device or arithmetic operation.
// It carries one of the fixed messages that the screens show ("File not found",
// "Disk full", "Input past end of file", ...). Screens catch it at their retry point;
// the program loop catches what a screen lets through and shows it under the screen.
class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(const std::string& message) : std::runtime_error(message) {}
};

// The fixed message for an errno value of a failed file operation.
std::string errno_message(int error_number);

// Ends the run when a key script has no keys left (exit status 3). Not a run-time
// error: no screen catches it.
class KeysExhausted : public std::exception {
  public:
    const char* what() const noexcept override { return "key script exhausted"; }
};

// Escape pressed at a question or a one-key choice: unwinds the screen, which cleans up
// on its way out like after any other exception, and the program loop shows the main
// menu. Not a run-time error: no retry point catches it.
class EscapePressed : public std::exception {
  public:
    const char* what() const noexcept override { return "escape pressed"; }
};

// Ends the run when the user closes the window (exit status 0).
class WindowClosed : public std::exception {
  public:
    const char* what() const noexcept override { return "window closed"; }
};

}  // namespace kq
