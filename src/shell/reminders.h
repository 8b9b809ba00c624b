// Reminders before observable transits: when the settings ask for them
// (RemindBeforeTransit), the set number of minutes (RemindMinutes) before the
// viewing window of the next transit the site can see opens (the part of it
// that is observable, observability.h), one notification through the device;
// and, with RemindMoonEvents, the same before each observable event of the
// moons. One reminder per transit or event; none for one already under way. When
// nothing can show a notification the program says so once on standard error.
#pragma once

// Checks after a refresh whether a reminder is due now, and gives it.
void CheckReminders();

// Forgets what was reminded (program start; tests).
void ResetReminders();
