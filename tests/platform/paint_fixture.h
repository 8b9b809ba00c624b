// A device context over a framebuffer of the test's own, filled with a
// canvas colour so that every pixel a drawing sets can be told apart.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/paint/framebuffer.h"
#include "platform/paint/paint.h"

class PaintTest : public ::testing::Test {
 protected:
  static constexpr PixelValue kCanvas = 0xFF123456u;
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;

  void SetUp() override {
    buffer_.Resize(kWidth, kHeight, kCanvas);
    dc_ = CreateFramebufferDC(buffer_);
    ASSERT_NE(dc_, 0u);
  }
  void TearDown() override { EXPECT_TRUE(DeleteDC(dc_)); }

  // The points whose pixel differs from the canvas.
  std::set<std::pair<int, int>> Drawn() const {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < buffer_.Height(); ++y) {
      for (int x = 0; x < buffer_.Width(); ++x) {
        if (buffer_.Pixel(x, y) != kCanvas) points.insert({x, y});
      }
    }
    return points;
  }

  Framebuffer buffer_;
  DeviceContext dc_ = 0;
};
