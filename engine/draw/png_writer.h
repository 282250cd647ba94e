#pragma once
// PNG encoding of RGBA8 pictures (for screenshots and contact sheets).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba: width * height * 4 bytes, rows top to bottom. Empty if the sizes do not match or this
// build has no PNG encoder (the web build).
[[nodiscard]] std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Writes the picture to path (through a temporary file beside it, renamed into place). False if the
// sizes do not match or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
