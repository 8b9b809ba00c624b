// The notifier's module: its one exported function hands out its table.
#include "notify/notify_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_notify_module() {
  static const NotifyModuleTable table{ModuleHeadFor<NotifyModuleTable>(), &PostDesktopNotification,
                                       &SetNotificationFailureReport, &WaitForDesktopNotifications,
                                       &StopDesktopNotifier};
  return &table.head;
}
