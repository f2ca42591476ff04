#pragma once

#include <string>

#include "platform/framebuffer.h"

namespace kq {

// Writes the screen as an indexed PNG with the 16-colour palette; RunTimeError on failure.
void write_png(const std::string& path, const Framebuffer& screen);

}  // namespace kq
