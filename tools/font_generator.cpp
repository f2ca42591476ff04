// Builds the 8 x 16 code page 437 font from GNU Unifont's hex file:
//   kq_font_generator unifont.hex font_glyphs.cpp
// Each Unifont line is CODEPOINT:BITMAP, 32 hex digits for an 8 x 16 glyph.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "platform/cp437.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kq_font_generator UNIFONT_HEX OUTPUT_CPP\n";
        return 2;
    }
    std::ifstream hex(argv[1]);
    if (!hex) {
        std::cerr << "kq_font_generator: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<char32_t, std::string> bitmaps;
    std::string line;
    while (std::getline(hex, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const auto bitmap = line.substr(colon + 1);
        if (bitmap.size() == 32) {
            bitmaps[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = bitmap;
        }
    }
    std::ofstream out(argv[2]);
    out << "// Generated from GNU Unifont by kq_font_generator. Do not edit.\n"
           "#include \"platform/font.h\"\n\nnamespace kq {\nnamespace {\n"
           "constexpr Glyph GLYPHS[256] = {\n";
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code_point = kq::cp437_to_unicode(static_cast<std::uint8_t>(byte));
        std::string bitmap(32, '0');
        if (byte != 0 && bitmaps.count(code_point) != 0) {
            bitmap = bitmaps[code_point];
        } else if (byte != 0 && code_point != 0x20) {
            std::cerr << "kq_font_generator: no 8 x 16 glyph for U+" << std::hex
                      << static_cast<unsigned>(code_point) << "\n";
            return 1;
        }
        out << "    {";
        for (int row = 0; row < 16; ++row) {
            out << "0x" << bitmap.substr(static_cast<std::size_t>(row) * 2, 2)
                << (row < 15 ? ", " : "");
        }
        out << "},\n";
    }
    out << "};\n}  // namespace\n\n"
           "const Glyph& glyph_for(std::uint8_t cp437_byte) { return GLYPHS[cp437_byte]; }\n\n"
           "}  // namespace kq\n";
    return out ? 0 : 1;
}
