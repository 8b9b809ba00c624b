// The window layer's message loop in virtual time: a simulated day of
// one-minute timer ticks, each setting the window's title, on the headless
// device, from the first message to the end of the session.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/headless_driver.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"

namespace {

int ticks = 0;

MessageResult MinuteProc(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  if (message == WM_TIMER) {
    SetWindowText(window, "Next Transit in " + std::to_string(++ticks % 600) + " min");
    return 0;
  }
  if (message == WM_ENDSESSION) {
    KillTimer(window, 0);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void BM_SimulatedDayOfMinuteTicks(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessSession session(1700000000);
    session.Device().KeepFrames(false);
    WindowClass windowClass;
    windowClass.className = "MinuteBench";
    windowClass.procedure = MinuteProc;
    RegisterClass(windowClass);
    const WindowHandle window = CreateWindow("MinuteBench", "", WS_MINIMIZE | WS_SYSMENU, 125, 225, 450, 125,
                                             kNoWindow, kNoInstance);
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    SetTimer(window, 0, 60000);
    EndSession(session.Device(), 86400000 + 1);
    ticks = 0;
    benchmark::DoNotOptimize(RunMessageLoop());
    if (ticks != 1440) state.SkipWithError("a day must have 1440 ticks");
  }
}
BENCHMARK(BM_SimulatedDayOfMinuteTicks)->Unit(benchmark::kMillisecond);

}  // namespace
