#pragma once

#include <array>
#include <cstdint>

namespace kq {

inline constexpr int GLYPH_WIDTH_PX = 8;
inline constexpr int GLYPH_HEIGHT_PX = 16;

// One 8 x 16 glyph, a byte per pixel row, most significant bit leftmost.
using Glyph = std::array<std::uint8_t, GLYPH_HEIGHT_PX>;

// The glyph of a code page 437 byte (generated from GNU Unifont at build time).
const Glyph& glyph_for(std::uint8_t cp437_byte);

}  // namespace kq
