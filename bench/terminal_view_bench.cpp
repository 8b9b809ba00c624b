// The terminal view: composing the screen the terminal is sent at each
// redraw (the icon in half-blocks with its key line; the status page as
// text), and laying out the settings dialog in character cells.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless_driver.h"
#include "platform/headless/terminal_dialog_layout.h"
#include "platform/headless/terminal_view.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window.h"
#include "platform/windows/window_paint.h"
#include "resources/dialog_templates.h"

namespace {

// A window like the program's, painted once: a black icon with a yellow
// mark, or four lines of text on a white page.
WindowHandle PaintedWindow(bool minimised) {
  WindowClass windowClass;
  windowClass.className = "TerminalBench";
  windowClass.procedure = DefWindowProc;
  RegisterClass(windowClass);
  const WindowHandle window =
      CreateWindow("TerminalBench", "Next Transit in 54 minutes", (minimised ? WS_MINIMIZE : 0u) | WS_SYSMENU,
                   125, 225, 450, 125, kNoWindow, kNoInstance);
  ShowWindow(window, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
  const DeviceContext dc = GetDC(window);
  SelectObject(dc, GetStockObject(minimised ? BLACK_BRUSH : WHITE_BRUSH));
  Rectangle(dc, 0, 0, 450, 125);
  if (minimised) {
    SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 0)));
    MoveTo(dc, 17, 26);
    LineTo(dc, 19, 26);
  } else {
    const char* lines[] = {"Sat Jul 16 16:00:00 1994\n", "Current Meridian....: 327.249990\xB0\r\n",
                           "Local Transit times: 06:58, 16:54",
                           "Io: 164.87\xB0  Europa: 286.30\xB0  Ganymede: 257.02\xB0  Callisto: 216.72\xB0"};
    const Rect client{0, 0, 450, 125};
    int top = 1;
    for (const char* line : lines) {
      SetTextAlign(dc, TA_UPDATECP);
      MoveTo(dc, 1, top);
      DrawText(dc, line, -1, client, 0);
      top += 20;
    }
  }
  ReleaseDC(window, dc);
  return window;
}

void BM_ComposeIconScreen(benchmark::State& state) {
  HeadlessSession session(1700000000);
  const WindowHandle window = PaintedWindow(true);
  TerminalView view;
  for (auto _ : state) benchmark::DoNotOptimize(view.Compose(30, 80, window));
}
BENCHMARK(BM_ComposeIconScreen)->Unit(benchmark::kMicrosecond);

void BM_ComposePageScreen(benchmark::State& state) {
  HeadlessSession session(1700000000);
  const WindowHandle window = PaintedWindow(false);
  TerminalView view;
  for (auto _ : state) benchmark::DoNotOptimize(view.Compose(30, 80, window));
}
BENCHMARK(BM_ComposePageScreen)->Unit(benchmark::kMicrosecond);

void BM_LayOutSettingsDialog(benchmark::State& state) {
  std::vector<std::u32string> texts;
  for (const DialogControl& control : AboutBoxTemplate.controls) texts.push_back(DecodeCp1252(control.text));
  for (auto _ : state) benchmark::DoNotOptimize(LayOutDialog(AboutBoxTemplate, texts));
}
BENCHMARK(BM_LayOutSettingsDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
