#include "platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/run_time_error.h"

namespace kq {
namespace {

// The window on SDL's dummy driver: the events a user would make are pushed into
// SDL's queue and must come out as KQ keys.
class SdlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The software renderer keeps the GPU drivers (and their own leaks) out of the test.
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    static void push_text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void push_key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    Framebuffer screen;
};

TEST_F(SdlWindowTest, TurnsEventsIntoKeys) {
    SdlWindow window(WindowOptions{1, false});
    push_text("y\xC3\xA9\xE2\x82\xAC");  // "y", e acute (0x82 in code page 437), a euro sign (none)
    push_key(SDLK_RETURN);
    push_key(SDLK_BACKSPACE);
    push_key(SDLK_ESCAPE);
    push_key(SDLK_F1);
    EXPECT_TRUE(window.next_key(screen).is('y'));
    EXPECT_TRUE(window.next_key(screen).is('\x82'));
    EXPECT_EQ(window.next_key(screen).kind, KeyKind::Enter);
    EXPECT_EQ(window.next_key(screen).kind, KeyKind::Backspace);
    EXPECT_EQ(window.next_key(screen).kind, KeyKind::Escape);
    EXPECT_EQ(window.next_key(screen).kind, KeyKind::Other);
}

TEST_F(SdlWindowTest, AltEnterIsNoKeyAndClosingEndsTheRun) {
    SdlWindow window(WindowOptions{1, false});
    push_key(SDLK_RETURN, KMOD_LALT);
    push_key(SDLK_RETURN, KMOD_LALT);
    push_text("m");
    EXPECT_TRUE(window.next_key(screen).is('m'));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(window.next_key(screen), WindowClosed);
}

}  // namespace
}  // namespace kq
