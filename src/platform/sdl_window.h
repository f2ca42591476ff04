#pragma once

#include <memory>
#include <string>

#include "platform/key_source.h"

namespace kq {

struct WindowOptions {
    int scale = 0;  // whole-number scale of the 640 x 480 screen; 0 picks the largest that fits
    bool fullscreen = false;
};

// The SDL window: presents the framebuffer through the palette, turns SDL events into
// KQ keys, saves the screen as a PNG on F12 and toggles full screen on Alt+Enter.
// Waiting for a key blocks on SDL events (a typed question wakes four times a second
// to blink its cursor); closing the window throws WindowClosed.
class SdlWindow : public KeySource {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Key next_key(const Framebuffer& screen) override;
    // Also shows the blinking cursor at the cell where the next character goes.
    Key next_typed_key(const Framebuffer& screen, TypingCursor cursor) override;
    bool show_and_take_escape(const Framebuffer& screen) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kq
