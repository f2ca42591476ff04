#pragma once

namespace kq {

enum class KeyKind { Character, Enter, Backspace, Escape, Other };

// What the Escape key does at a question or a one-key choice: it leaves the screen for
// the main menu, or it is ignored (questions that must be answered, and waits that keep
// their own keys).
enum class EscapeKey { LeavesScreen, Ignored };

// One key press as the screens see it. Escape is a key of its own; other keys without a
// character (function keys) are `Other`, which equals none of the program's keys.
struct Key {
    KeyKind kind = KeyKind::Other;
    char ch = 0;  // the code page 437 byte when kind is Character

    static Key character(char c) { return Key{KeyKind::Character, c}; }
    static Key enter() { return Key{KeyKind::Enter, 0}; }
    static Key backspace() { return Key{KeyKind::Backspace, 0}; }
    static Key escape() { return Key{KeyKind::Escape, 0}; }
    static Key other() { return Key{KeyKind::Other, 0}; }

    // True for exactly this character, as typed.
    bool is(char c) const { return kind == KeyKind::Character && ch == c; }

    // True for a letter in either case: is_letter('Y') accepts "Y" and "y".
    bool is_letter(char upper) const {
        return kind == KeyKind::Character && (ch == upper || ch == upper - 'A' + 'a');
    }
};

}  // namespace kq
