// PNG files of framebuffers, through libpng's simplified API.
#include <png.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/paint/framebuffer.h"

namespace {
// One framebuffer pixel as RGBA bytes: see-through pixels get alpha 0.
void PutRgba(PixelValue value, std::uint8_t* out) {
  // Value 0x80102030 gives bytes 0x10, 0x20, 0x30, 0xFF: red from bits 16 to 23, green 8 to 15,
  // blue 0 to 7, and any nonzero top byte counts as fully opaque.
  out[0] = static_cast<std::uint8_t>((value >> 16) & 0xFFu);
  out[1] = static_cast<std::uint8_t>((value >> 8) & 0xFFu);
  out[2] = static_cast<std::uint8_t>(value & 0xFFu);
  out[3] = (value >> 24) == 0 ? 0 : 0xFF;
}
}  // namespace

bool EncodeFramebufferPng(const Framebuffer& buffer, int scale, std::string& bytes) {
  if (scale < 1 || buffer.Width() == 0 || buffer.Height() == 0) return false;
  const long long wide = static_cast<long long>(buffer.Width()) * scale;
  const long long high = static_cast<long long>(buffer.Height()) * scale;
  // A snapshot is a window at most a few screens large; anything bigger is refused.
  if (wide > 0x7FFFFFFF / 4 || high > 0x7FFFFFFF || wide * high > kLargestPngPixels) return false;

  // The checks above keep width * 4, the row stride, within the png_int_32 it is cast to.
  const auto width = static_cast<std::size_t>(wide);
  std::vector<std::uint8_t> rgba(width * static_cast<std::size_t>(high) * 4);
  for (long long y = 0; y < high; ++y) {
    std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    // Nearest-neighbour enlargement: with scale 2 a 3 by 2 buffer becomes 6 by 4, and output pixel
    // (5, 3) reads source pixel (2, 1).
    for (long long x = 0; x < wide; ++x) {
      PutRgba(buffer.Pixel(static_cast<int>(x / scale), static_cast<int>(y / scale)),
              row + static_cast<std::size_t>(x) * 4);
    }
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(wide);
  image.height = static_cast<png_uint_32>(high);
  image.format = PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(width * 4);
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr) != 0;
  if (encoded) {
    bytes.assign(size, '\0');
    encoded = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), stride, nullptr) != 0;
    // Trims bytes to the length the second call reported.
    bytes.resize(size);
  }
  // Freed on both paths; on failure bytes is emptied rather than left half written.
  png_image_free(&image);
  if (!encoded) bytes.clear();
  return encoded;
}

bool WriteFramebufferPng(const Framebuffer& buffer, const std::string& path, int scale) {
  std::string bytes;
  // Nothing is written when encoding fails; the result of WriteOutputFile is tested as a bool.
  return EncodeFramebufferPng(buffer, scale, bytes) && static_cast<bool>(WriteOutputFile(path, bytes));
}

bool ReadPng(const std::string& path, Framebuffer& buffer) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Larger images are refused once the header is read, with the image freed first.
  if (image.width > 0x7FFF || image.height > 0x7FFF) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // With RGBA set, PNG_IMAGE_SIZE is width times height times 4 bytes, and row stride 0 tells
  // libpng to use that packed layout.
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  Framebuffer result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p =
          rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 4;
      // Only alpha 0 stays see-through; any other alpha, half transparent included, becomes
      // kOpaque.
      const PixelValue alpha = p[3] == 0 ? 0 : kOpaque;
      result.SetPixel(x, y, alpha | (PixelValue{p[0]} << 16) | (PixelValue{p[1]} << 8) | p[2]);
    }
  }
  // buffer is replaced only here, so on any failure it keeps its old contents.
  buffer = std::move(result);
  return true;
}
