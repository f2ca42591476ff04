// Reads a window dump made by the X server's own xwd, for the window test:
//
//   kq_xwd_probe pixel DUMP.xwd X Y        prints the pixel's colour as RRGGBB
//   kq_xwd_probe same DUMP.xwd SCREEN.png  the 640 x 480 PNG and the dump agree
//   kq_xwd_probe cursor DUMP.xwd ROW COL   "lit" when the cell's underline cursor shows
//   kq_xwd_probe colours DUMP.xwd ROW COL  the colours of a text cell, as RRGGBB, sorted
//
// Exit status 0 when the answer is yes (or printed), 1 when no, 2 for bad input.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A ZPixmap dump of 24 or 32 bits per pixel, as Xvfb's TrueColor visuals give.
class XwdImage {
  public:
    explicit XwdImage(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.size() < HEADER_FIELDS * 4) {
            throw std::runtime_error(path + ": not a window dump");
        }
        const std::uint32_t header_size = field(0);
        pixmap_format_ = field(2);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        lsb_first_ = field(7) == 0;
        bits_per_pixel_ = field(11);
        bytes_per_line_ = field(12);
        masks_ = {field(14), field(15), field(16)};
        const std::uint32_t colours = field(19);
        data_offset_ = header_size + colours * 12;
        if (pixmap_format_ != 2 || (bits_per_pixel_ != 32 && bits_per_pixel_ != 24) ||
            data_offset_ + static_cast<std::uint64_t>(bytes_per_line_) * height_ > bytes_.size()) {
            throw std::runtime_error(path + ": not a 24 or 32 bit ZPixmap dump");
        }
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // The pixel as 0xRRGGBB.
    std::uint32_t rgb(int x, int y) const {
        const std::size_t bytes = bits_per_pixel_ / 8;
        const std::size_t at = data_offset_ + static_cast<std::size_t>(y) * bytes_per_line_ +
                               static_cast<std::size_t>(x) * bytes;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const std::uint32_t byte = bytes_[at + i];
            value |= lsb_first_ ? byte << (8 * i) : byte << (8 * (bytes - 1 - i));
        }
        return channel(value, masks_[0]) << 16 | channel(value, masks_[1]) << 8 |
               channel(value, masks_[2]);
    }

  private:
    static constexpr std::size_t HEADER_FIELDS = 25;

    std::uint32_t field(std::size_t index) const {
        const auto* p = bytes_.data() + index * 4;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
               std::uint32_t{p[3]};
    }
    // An 8-bit channel from the pixel through its mask.
    static std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
        if (mask == 0) {
            return 0;
        }
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        return (value & mask) >> shift & 0xFF;
    }

    std::vector<unsigned char> bytes_;
    std::uint32_t pixmap_format_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool lsb_first_ = true;
    std::uint32_t bits_per_pixel_ = 0;
    std::uint32_t bytes_per_line_ = 0;
    std::array<std::uint32_t, 3> masks_{};
    std::uint64_t data_offset_ = 0;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel
};

RgbImage read_png(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error(path + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    RgbImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) == 0) {
        throw std::runtime_error(path + ": " + image.message);
    }
    return result;
}

int same(const XwdImage& dump, const RgbImage& screen) {
    if (dump.width() != screen.width || dump.height() != screen.height) {
        std::cerr << "sizes differ: dump " << dump.width() << " x " << dump.height() << ", png "
                  << screen.width << " x " << screen.height << "\n";
        return 1;
    }
    long differing = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const auto* p = &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
            const std::uint32_t expected = std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
            const std::uint32_t shown = dump.rgb(x, y);
            if (shown != expected && differing++ == 0) {
                std::fprintf(stderr, "first difference at %d,%d: window %06X, png %06X\n", x, y,
                             shown, expected);
            }
        }
    }
    if (differing > 0) {
        std::cerr << differing << " pixels differ\n";
        return 1;
    }
    return 0;
}

// The two bottom pixel rows of a 8 x 16 text cell, all in the cursor's cyan.
bool cursor_lit(const XwdImage& dump, int row, int column) {
    constexpr std::uint32_t CURSOR_RGB = 0x00AAAA;
    for (int y = row * 16 - 2; y < row * 16; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            if (dump.rgb(x, y) != CURSOR_RGB) {
                return false;
            }
        }
    }
    return true;
}

std::set<std::uint32_t> cell_colours(const XwdImage& dump, int row, int column) {
    std::set<std::uint32_t> colours;
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            colours.insert(dump.rgb(x, y));
        }
    }
    return colours;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "pixel" && argc == 5) {
            const XwdImage dump(argv[2]);
            std::printf("%06X\n", dump.rgb(std::atoi(argv[3]), std::atoi(argv[4])));
            return 0;
        }
        if (command == "same" && argc == 4) {
            return same(XwdImage(argv[2]), read_png(argv[3]));
        }
        if (command == "cursor" && argc == 5) {
            const bool lit = cursor_lit(XwdImage(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
            std::cout << (lit ? "lit" : "dark") << "\n";
            return 0;
        }
        if (command == "colours" && argc == 5) {
            const char* separator = "";
            for (const std::uint32_t colour :
                 cell_colours(XwdImage(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]))) {
                std::printf("%s%06X", separator, colour);
                separator = " ";
            }
            std::printf("\n");
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "kq_xwd_probe: " << error.what() << "\n";
        return 2;
    }
    std::cerr << "usage: kq_xwd_probe pixel|same|cursor|colours DUMP.xwd ...\n";
    return 2;
}
