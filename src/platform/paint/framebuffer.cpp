/*
 * Keeps the pixels in one row-major vector of width times height and, beside them, a list of text
 * runs. Resize, Fill, FillRect and AddTextRun drop the runs in the area they cover, while SetPixel
 * leaves them, so the runs describe text not yet painted over.
 */
#include "platform/paint/framebuffer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

Framebuffer::Framebuffer(int width, int height, PixelValue fill) { Resize(width, height, fill); }

void Framebuffer::Resize(int width, int height, PixelValue fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // The product is taken in size_t; a 3 by 2 buffer holds 6 pixels.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  texts_.clear();
}

PixelValue Framebuffer::Pixel(int x, int y) const {
  if (!Contains(x, y)) return 0;
  // The index is y times width plus x: in a buffer 4 wide, (1, 2) is pixel 9.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Framebuffer::SetPixel(int x, int y, PixelValue value) {
  if (!Contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = value;
}

void Framebuffer::Fill(PixelValue value) {
  std::fill(pixels_.begin(), pixels_.end(), value);
  texts_.clear();
}

void Framebuffer::FillRect(int left, int top, int right, int bottom, PixelValue value) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  // An empty vertical range needs no return: the loop below runs zero times and ForgetTextsIn
  // returns early.
  if (left >= right) return;
  ForgetTextsIn(left, top, right, bottom);
  for (int y = top; y < bottom; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + left, row + right, value);
  }
}

void Framebuffer::AddTextRun(TextRun run) {
  ForgetTextsIn(run.left, run.top, run.left + run.width, run.top + run.height);
  texts_.push_back(std::move(run));
}

void Framebuffer::ForgetTextsIn(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  // The test is on half-open rectangles, so a run that only touches the area's edge stays: a run
  // at left 0, width 10 survives a fill from left 10.
  std::erase_if(texts_, [&](const TextRun& run) {
    return run.left < right && left < run.left + run.width && run.top < bottom && top < run.top + run.height;
  });
}

Framebuffer ScaleFramebuffer(const Framebuffer& picture, int scale) {
  if (scale < 1) return Framebuffer();
  Framebuffer scaled(picture.Width() * scale, picture.Height() * scale);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // Each source pixel becomes a block; with scale 2, pixel (1, 0) fills x 2..3, y 0..1, so
      // every desktop pixel of the new buffer is overwritten.
      scaled.FillRect(x * scale, y * scale, (x + 1) * scale, (y + 1) * scale, picture.Pixel(x, y));
    }
  }
  return scaled;
}
