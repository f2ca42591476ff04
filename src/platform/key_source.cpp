#include "platform/key_source.h"

#include "platform/run_time_error.h"

namespace kq {

Key ScriptKeySource::next_key(const Framebuffer&) {
    if (exhausted()) {
        throw KeysExhausted();
    }
    const char byte = script_[position_++];
    switch (byte) {
        case '\r':
            if (position_ < script_.size() && script_[position_] == '\n') {
                ++position_;
            }
            return Key::enter();
        case '\n':
            return Key::enter();
        case 0x08:
        case 0x7F:
            return Key::backspace();
        case 0x1B:
            return Key::escape();
        default:
            return Key::character(byte);
    }
}

}  // namespace kq
