// The Tonight window's paint: the whole picture at 800 x 600 drawn with
// cairo and its text page for the terminal, as each key press or minute
// redraws it; and the cursor's move (the eyepiece view at a new instant).
// Goal: the whole window in at most 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "observing/observing_site.h"
#include "platform/paint/framebuffer.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "tonight_picture/tonight_picture.h"
#include "tonight_view/tonight_painter.h"
#include "tonight_view/tonight_scene.h"

namespace {

constexpr double kDecember14 = 2461388.5 + 4.0 / 24;  // 2026-12-13 23:00 in New York

TonightScene NewYorkScene() {
  setenv("TZ", "America/New_York", 1);
  tzset();
  SettingsPath = "/nonexistent/QUORVALE.INI";  // the default settings
  LoadSettings();
  UseSiteForRun(Site{40.71, -74.01});
  TonightScene scene = BuildTonightScene(TonightDateAt(kDecember14), kDecember14, kDecember14);
  ForgetSiteForRun();
  return scene;
}

void BM_TonightWindow800x600(benchmark::State& state) {
  const TonightScene scene = NewYorkScene();
  SetTonightPainter(PaintTonightPicture);
  Framebuffer pixels(800, 600);
  PaintTonightScene(scene, pixels);  // the fonts loaded once, as by the window's first paint
  for (auto _ : state) {
    PaintTonightScene(scene, pixels);
    benchmark::DoNotOptimize(pixels.Data());
  }
  SetTonightPainter(nullptr);
}
BENCHMARK(BM_TonightWindow800x600)->Unit(benchmark::kMillisecond);

void BM_TonightCursorMove(benchmark::State& state) {
  TonightScene scene = NewYorkScene();
  double minutes = 0;
  for (auto _ : state) {
    minutes += 10;
    MoveSceneCursor(scene, kDecember14 + minutes / 1440);
    benchmark::DoNotOptimize(scene.view);
  }
}
BENCHMARK(BM_TonightCursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace
