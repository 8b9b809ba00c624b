// Framebuffers drawn as colour half-blocks.
#include "platform/headless/terminal_picture.h"

#include <algorithm>
#include <cstdint>

namespace {

// The colour of a block of pixels, or kTerminalColour when most of it is
// see-through (or it lies outside the picture).
std::uint32_t BlockColour(const Framebuffer& pixels, int left, int top, int scale) {
  // Pixels outside the picture count neither as painted nor as see-through, so a block on the
  // picture's edge is judged by its part inside.
  std::uint32_t r = 0, g = 0, b = 0, painted = 0, seeThrough = 0;
  for (int y = top; y < top + scale; ++y) {
    for (int x = left; x < left + scale; ++x) {
      if (!pixels.Contains(x, y)) continue;
      const PixelValue p = pixels.Pixel(x, y);
      // Only pixels with the kOpaque bit add to the average. The colour is taken as red, green and
      // blue bytes from bit 16 down.
      if ((p & kOpaque) == 0) {
        ++seeThrough;
        continue;
      }
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
      ++painted;
    }
  }
  // A tie between painted and see-through pixels counts as painted.
  if (painted == 0 || seeThrough > painted) return kTerminalColour;
  return ((r / painted) << 16) | ((g / painted) << 8) | (b / painted);
}

// Rounds up for positive operands: CeilDiv(33, 2) is 17.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Each cell stacks two blocks, so a cell covers 2 * scale pixel rows. A 32 by 32 picture at scale
// 1 takes 16 rows and 32 columns.
int PictureRows(const Framebuffer& pixels, int scale) { return CeilDiv(pixels.Height(), 2 * std::max(scale, 1)); }

int PictureCols(const Framebuffer& pixels, int scale) { return CeilDiv(pixels.Width(), std::max(scale, 1)); }

// Takes whichever of the two directions needs the larger scale. A 640 by 480 picture in 24 rows
// and 80 columns needs 8 across and 10 down, so 10.
int PictureScaleToFit(const Framebuffer& pixels, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return 1;
  const int across = CeilDiv(pixels.Width(), cols);
  const int down = CeilDiv(pixels.Height(), 2 * rows);
  return std::max({1, across, down});
}

void DrawPicture(TextCanvas& canvas, int row, int col, const Framebuffer& pixels, int scale) {
  scale = std::max(scale, 1);
  const int rows = PictureRows(pixels, scale);
  const int cols = PictureCols(pixels, scale);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Cells off the canvas are skipped before their colours are computed.
      if (!canvas.Contains(row + r, col + c)) continue;
      const std::uint32_t upper = BlockColour(pixels, c * scale, 2 * r * scale, scale);
      const std::uint32_t lower = BlockColour(pixels, c * scale, (2 * r + 1) * scale, scale);
      TerminalCell cell;
      if (upper == kTerminalColour && lower == kTerminalColour) {
        cell.ch = U' ';
      } else if (upper == kTerminalColour) {
        // When only the lower block is see-through, a lower half block in the lower colour leaves
        // the upper half to the terminal's own background.
        cell = TerminalCell{kLowerHalfBlock, kCellPlain, lower, kTerminalColour};
      } else {
        // Also covers a see-through lower block under a painted upper one. There the background is
        // kTerminalColour, so the terminal's background shows through.
        cell = TerminalCell{kUpperHalfBlock, kCellPlain, upper, lower};
      }
      canvas.Set(row + r, col + c, cell);
    }
  }
}
