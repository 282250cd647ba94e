/*
 * Encodes RGBA pixels as PNG in memory with stb_image_write, then writes the bytes to disk. An
 * empty result is the only sign of failure the encoder gives, and the file writer stops on it
 * before touching the disk.
 */
#include "engine/draw/png_writer.h"

#include <cstdio>
#include <fstream>

#if __has_include(<stb/stb_image_write.h>)
#define POCKET_HAVE_STB_WRITE 1
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#endif

namespace engine {
namespace {

#ifdef POCKET_HAVE_STB_WRITE
// stb_image_write may call this several times for one picture, so the bytes are appended.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
#endif

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return out;
  // The encoder reads width * height * 4 bytes whatever the vector holds, so the sizes must match
  // exactly.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return out;
#ifdef POCKET_HAVE_STB_WRITE
  if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
#endif
  return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  const std::vector<uint8_t> png = encodePng(width, height, rgba);
  if (png.empty() || path.empty()) return false;
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing brings out write errors while the old file at path is still untouched.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
