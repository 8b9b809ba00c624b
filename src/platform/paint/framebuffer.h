// The pixels of one window's client area, kept by the platform layer and
// shown by the backend. Each pixel is 0xAARRGGBB, row by row from the top.
// Alpha 0xFF marks a painted pixel; alpha 0 marks a pixel where the desktop
// shows through (its RGB is the desktop colour, used in snapshots).
//
// Beside the pixels a framebuffer keeps the texts drawn into it (DrawText),
// so that a backend without pixels to spare (the terminal) can show them as
// text: a run lasts until something is painted over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using PixelValue = std::uint32_t;  // 0xAARRGGBB

constexpr PixelValue kOpaque = 0xFF000000u;
// The colour a see-through pixel carries: the classic teal desktop.
constexpr PixelValue kDesktopPixel = 0x00008080u;

constexpr PixelValue OpaquePixel(std::uint32_t rgb) { return kOpaque | (rgb & 0x00FFFFFFu); }

// One line of text as it was drawn: the cell it covers in pixels and its
// Windows-1252 characters (those that take room; line ends are left out).
struct TextRun {
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;

  bool operator==(const TextRun&) const = default;
};

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, PixelValue fill = kDesktopPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Changes the size; every pixel becomes `fill` (the old contents are not kept,
  // a resized window is painted afresh) and the text runs are gone. Negative
  // sizes count as 0.
  void Resize(int width, int height, PixelValue fill = kDesktopPixel);

  // The pixel at (x, y), or 0 outside the buffer.
  PixelValue Pixel(int x, int y) const;
  // Sets one pixel; a point outside the buffer is ignored.
  void SetPixel(int x, int y, PixelValue value);
  // Sets every pixel; no text run is left.
  void Fill(PixelValue value);
  // Sets the pixels of the rectangle left..right-1, top..bottom-1, clipped;
  // the text runs it touches are gone.
  void FillRect(int left, int top, int right, int bottom, PixelValue value);

  const std::vector<PixelValue>& Pixels() const { return pixels_; }

  // The texts drawn, in the order drawn. A new run replaces the runs it
  // overlaps. Single pixels (lines, icons) leave the runs alone.
  void AddTextRun(TextRun run);
  const std::vector<TextRun>& TextRuns() const { return texts_; }

  // Two framebuffers are equal when they hold the same pixels.
  bool operator==(const Framebuffer& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
  }

 private:
  void ForgetTextsIn(int left, int top, int right, int bottom);

  int width_ = 0;
  int height_ = 0;
  std::vector<PixelValue> pixels_;
  std::vector<TextRun> texts_;
};

// The picture with each pixel as a scale x scale block of the same value: how
// a picture is shown on a dense screen, sharp. Scale 1 gives an equal copy;
// the text runs are not carried over. An empty buffer for a scale below 1.
Framebuffer ScaleFramebuffer(const Framebuffer& picture, int scale);

// The buffer as the bytes of an RGBA PNG file, each pixel as a scale x scale
// block; see-through pixels are written fully transparent (alpha 0) with the
// desktop colour. False for an empty buffer, a scale below 1 or a picture of
// more than 2^26 pixels.
bool EncodeFramebufferPng(const Framebuffer& buffer, int scale, std::string& bytes);

// EncodeFramebufferPng written to path with WriteOutputFile (platform/files):
// never through a link, never over anything but a regular file of our own,
// and no partial file on any failure. Returns false on any failure.
bool WriteFramebufferPng(const Framebuffer& buffer, const std::string& path, int scale = 1);

// Reads a PNG (any colour type libpng can expand to RGBA) into a buffer:
// alpha 0 stays 0, any other alpha is taken as painted (0xFF). Returns false
// on any failure, leaving `buffer` untouched.
bool ReadPng(const std::string& path, Framebuffer& buffer);
