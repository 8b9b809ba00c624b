// A device that works the terminal's views (terminal_view.h) with keys, as a
// user at the terminal does, without a terminal: each wait of the message
// loop plays the next key of a script to the view, and what the view makes
// of it goes to the layer. Scripts are steps that look at the dialog on the
// screen before they choose a key ("Tab until the time-zone list has the
// focus"), so tests name controls by id, not by their place in the tab order.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/headless/terminal_canvas.h"
#include "platform/headless/terminal_keys.h"
#include "platform/headless/terminal_view.h"
#include "platform/windows/device.h"
#include "platform/windows/message_loop.h"

// One step of a script: gives the next key (true), or says it is done (false).
using KeyStep = std::function<bool(const TextDialog* dialog, TerminalKey& key)>;

inline KeyStep Press(TerminalKey::Kind kind) {
  return [kind, done = false](const TextDialog*, TerminalKey& key) mutable {
    if (done) return false;
    done = true;
    key = TerminalKey::Of(kind);
    return true;
  };
}

inline KeyStep Typed(std::u32string text) {
  return [text, next = std::size_t{0}](const TextDialog*, TerminalKey& key) mutable {
    if (next >= text.size()) return false;
    key = TerminalKey::Char(text[next++]);
    return true;
  };
}

// Tab (or Shift+Tab) until control `id` has the focus.
inline KeyStep TabTo(int id, bool backward = false) {
  return [id, backward, tries = 0](const TextDialog* dialog, TerminalKey& key) mutable {
    if (dialog == nullptr || dialog->Focus() == id) return false;
    if (++tries > 64) {
      ADD_FAILURE() << "Tab never reached control " << id;
      return false;
    }
    key = TerminalKey::Of(backward ? TerminalKey::Kind::kBackTab : TerminalKey::Kind::kTab);
    return true;
  };
}

class KeyDevice : public Device {
 public:
  TerminalView view;
  WindowHandle window = kNoWindow;  // the main window, for keys outside dialogs
  std::deque<KeyStep> script;
  // Runs after each key has been taken (the layer has not applied it yet).
  std::function<void(KeyDevice&)> afterKey;
  std::vector<std::string> messageBoxes;  // their texts
  bool ranOut = false;                    // the script ended while something waited for keys

  TextCanvas Screen(int rows = 30, int cols = 80) const { return view.Compose(rows, cols, window); }

  // Whether every step of the script has given all its keys.
  bool Played() {
    TerminalKey key;
    for (KeyStep& step : script) {
      if (step(view.ActiveDialog(), key)) return false;
    }
    return true;
  }

  void WindowChanged(WindowHandle, unsigned) override {}
  void PresentWindow(WindowHandle, const Framebuffer&) override {}
  void OpenDialog(WindowHandle dialog, const DialogTemplate& dialogTemplate, WindowHandle) override {
    view.OpenDialog(dialog, dialogTemplate);
  }
  void DialogControlChanged(WindowHandle dialog, int control) override {
    view.DialogControlChanged(dialog, control);
  }
  void CloseDialog(WindowHandle dialog) override { view.CloseDialog(dialog); }
  int ShowMessageBox(WindowHandle, std::string_view text, std::string_view, unsigned) override {
    messageBoxes.emplace_back(text);
    return IDOK;
  }
  void Beep(unsigned) override {}
  bool ShowHelp(WindowHandle, std::string_view, const std::string& document) override {
    return view.ShowHelp(document);
  }
  void QuitHelp(WindowHandle, std::string_view) override { view.QuitHelp(); }

  bool WaitForEvents(std::int64_t, std::vector<DeviceEvent>& events) override {
    TerminalKey key;
    while (!script.empty()) {
      if (script.front()(view.ActiveDialog(), key)) {
        view.HandleKey(key, window, events);
        if (afterKey) afterKey(*this);
        return true;
      }
      script.pop_front();
    }
    // Nobody is left to press a key: the program is told to quit.
    ranOut = true;
    DeviceEvent quit;
    quit.kind = DeviceEventKind::kPost;
    quit.message = WM_QUIT;
    events.push_back(quit);
    return true;
  }
};
