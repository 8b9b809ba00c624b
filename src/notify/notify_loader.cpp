// The notifier as the program has it: its module (GLib, GIO and the
// notifier's thread), loaded for the first notification. Waiting and
// stopping load nothing; the failure report is kept until the module is
// loaded and handed over then.
#include <cstdlib>

#include "notify/notify_module.h"

namespace {

bool loadTried = false;
NotificationFailureReport pendingReport = nullptr;

const LoadedModule<NotifyModuleTable>& Module() {
  const bool first = !loadTried;
  loadTried = true;
  const LoadedModule<NotifyModuleTable>& module =
      ModuleOnFirstUse<NotifyModuleTable>(kNotifyModuleFile, kNotifyModuleEntry);
  if (first && module.table != nullptr && pendingReport != nullptr) module.table->setFailureReport(pendingReport);
  return module;
}

const NotifyModuleTable* LoadedTable() { return loadTried ? Module().table : nullptr; }

}  // namespace

bool PostDesktopNotification(const std::string& summary, const std::string& body) {
  // Without a session bus nothing is tried, so nothing need be loaded.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || address[0] == '\0') return false;
  const LoadedModule<NotifyModuleTable>& module = Module();
  return module.table != nullptr && module.table->post(summary, body);
}

void SetNotificationFailureReport(NotificationFailureReport report) {
  pendingReport = report;
  if (const NotifyModuleTable* table = LoadedTable()) table->setFailureReport(report);
}

bool WaitForDesktopNotifications(int limitMs) {
  const NotifyModuleTable* table = LoadedTable();
  return table == nullptr || table->wait(limitMs);
}

void StopDesktopNotifier() {
  if (const NotifyModuleTable* table = LoadedTable()) table->stop();
}

std::string DesktopNotifierProblem() { return loadTried ? Module().problem : std::string(); }
