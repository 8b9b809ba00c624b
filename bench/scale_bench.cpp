// Enlarging a picture for a dense screen: the status page (450 x 225) and the
// icon (36 x 36) with each pixel as a 2 x 2 or 4 x 4 block, as the desktop
// does before each present at IconScale 2 or 4.
#include <benchmark/benchmark.h>

#include "display/status_page.h"
#include "platform/paint/framebuffer.h"
#include "platform/windows/window.h"

namespace {

// A picture of some variety: stripes of two colours and see-through pixels.
Framebuffer Picture(int width, int height) {
  Framebuffer picture(width, height);
  for (int y = 0; y < height; y += 3) picture.FillRect(0, y, width, y + 1, OpaquePixel(0xFFFF00));
  for (int x = 0; x < width; x += 5) picture.FillRect(x, 0, x + 1, height, OpaquePixel(0x000000));
  return picture;
}

void BM_ScaleStatusPage(benchmark::State& state) {
  const Framebuffer page = Picture(kStatusPageWidth, kStatusPageHeight);
  for (auto _ : state) benchmark::DoNotOptimize(ScaleFramebuffer(page, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScaleStatusPage)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ScaleIcon(benchmark::State& state) {
  const Framebuffer icon = Picture(kIconSize, kIconSize);
  for (auto _ : state) benchmark::DoNotOptimize(ScaleFramebuffer(icon, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScaleIcon)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
