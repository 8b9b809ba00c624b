// GLib's default main context run from the owner's own wait for events.
//
// GIO's bus thread hands incoming messages to the default context as sources
// and wakes the context's owner through the context's wake-up descriptor, so
// the item's thread holds the context (acquires it) for as long as an item
// exists: only then does GLib signal that descriptor for sources added from
// other threads. Sources the item's own calls add need no signal: the owner
// asks for the wait again after each call, and a ready source makes the
// time-out 0.
#pragma once

#include "panel/panel_item.h"

// Holds the default main context for the calling thread while it exists.
class MainContextHold {
 public:
  MainContextHold();
  ~MainContextHold();
  MainContextHold(const MainContextHold&) = delete;
  MainContextHold& operator=(const MainContextHold&) = delete;

  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

// The descriptors and the time-out of the default context's next wait.
PanelWait MainContextWait();
// Dispatches what is ready in the default context, without waiting.
void DispatchMainContext();
