#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The Unicode code point shown for a code page 437 byte: 0x00 blank, 0x01-0x1F and
// 0x7F the IBM display glyphs, 0x80-0xFF the code page's letters and box drawing.
char32_t cp437_to_unicode(std::uint8_t byte);

// The code page 437 byte that shows a code point, or nothing when none does.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// Code page 437 bytes for UTF-8 text; characters without a byte are dropped.
std::string utf8_to_cp437(std::string_view utf8);

}  // namespace kq
