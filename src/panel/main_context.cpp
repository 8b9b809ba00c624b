#include "panel/main_context.h"

#include <glib.h>

#include <vector>

namespace {

// More rounds than this in one Dispatch would mean a source that is always
// ready; the rest waits for the next round of the owner's loop.
constexpr int kMostRounds = 64;

}  // namespace

MainContextHold::MainContextHold() : held_(g_main_context_acquire(g_main_context_default()) != FALSE) {}

MainContextHold::~MainContextHold() {
  if (held_) g_main_context_release(g_main_context_default());
}

PanelWait MainContextWait() {
  GMainContext* context = g_main_context_default();
  gint priority = 0;
  const bool ready = g_main_context_prepare(context, &priority) != FALSE;
  std::vector<GPollFD> fds(4);
  gint timeout = -1;
  gint count = g_main_context_query(context, priority, &timeout, fds.data(), static_cast<gint>(fds.size()));
  if (count > static_cast<gint>(fds.size())) {
    fds.resize(static_cast<std::size_t>(count));
    count = g_main_context_query(context, priority, &timeout, fds.data(), count);
  }
  // Nothing has been polled: the check closes the round and dispatches
  // nothing; Dispatch() starts a round of its own.
  g_main_context_check(context, priority, fds.data(), count);

  PanelWait wait;
  wait.timeoutMs = ready ? 0 : timeout;
  for (gint i = 0; i < count; ++i) {
    const GPollFD& fd = fds[static_cast<std::size_t>(i)];
    wait.descriptors.push_back(PanelWaitDescriptor{fd.fd, (fd.events & (G_IO_IN | G_IO_PRI | G_IO_HUP)) != 0,
                                                   (fd.events & G_IO_OUT) != 0});
  }
  return wait;
}

void DispatchMainContext() {
  GMainContext* context = g_main_context_default();
  for (int round = 0; round < kMostRounds && g_main_context_iteration(context, FALSE) != FALSE; ++round) {
  }
}
