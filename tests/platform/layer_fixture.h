// A fresh window layer on a quiet headless device and a virtual clock, with a
// small window procedure that logs what it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/clock.h"
#include "platform/headless/headless_driver.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

struct LoggedMessage {
  WindowHandle window;
  std::uint32_t message;
  MessageParam wParam;
  MessageLong lParam;
  std::int64_t atMs;  // monotonic time

  bool operator==(const LoggedMessage&) const = default;
};

// What the logging window procedure has received, and what it does beyond
// passing everything on to DefWindowProc: WM_ENDSESSION and WM_DESTROY post
// the quit message.
inline std::vector<LoggedMessage> messageLog;

inline void LogMessage(WindowHandle window, std::uint32_t message, MessageParam wParam, MessageLong lParam) {
  messageLog.push_back({window, message, wParam, lParam, ReadMonotonicMilliseconds()});
}

inline MessageResult LoggingWindowProc(WindowHandle window, std::uint32_t message, MessageParam wParam,
                                       MessageLong lParam) {
  LogMessage(window, message, wParam, lParam);
  if (message == WM_ENDSESSION || message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The message numbers of the log, from entry `from` on.
inline std::vector<std::uint32_t> LoggedNumbers(std::size_t from = 0) {
  std::vector<std::uint32_t> numbers;
  for (std::size_t i = from; i < messageLog.size(); ++i) numbers.push_back(messageLog[i].message);
  return numbers;
}

// The log's entries of one message.
inline std::vector<LoggedMessage> Logged(std::uint32_t message) {
  std::vector<LoggedMessage> found;
  for (const LoggedMessage& entry : messageLog) {
    if (entry.message == message) found.push_back(entry);
  }
  return found;
}

class LayerTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStart = 1700000000;  // 2023-11-14, calendar seconds
  static constexpr std::uint32_t kIconStyle = WS_OVERLAPPED | WS_MINIMIZE | WS_SYSMENU | WS_MINIMIZEBOX;

  void SetUp() override {
    messageLog.clear();
    WindowClass windowClass;
    windowClass.className = "LayerTest";
    windowClass.procedure = LoggingWindowProc;
    ASSERT_TRUE(RegisterClass(windowClass));
  }
  void TearDown() override { messageLog.clear(); }

  // A window like the program's: minimised at creation, with a system menu.
  WindowHandle CreateIconWindow(const char* title = "Icon") {
    return CreateWindow("LayerTest", title, kIconStyle, 125, 225, 450, 125, kNoWindow, kNoInstance);
  }

  std::int64_t Now() const { return ReadMonotonicMilliseconds(); }

  HeadlessSession session_{kStart};
  HeadlessDevice& device_ = session_.Device();
};
