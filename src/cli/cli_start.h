// Bringing the program's records to the state Quorvale's own start-up leaves
// them in, for one moment and one settings file, without a window, without
// the single-instance lock and without writing anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_options.h"

// Points SettingsPath at file, or at QUORVALE.INI in the current folder.
// A missing QUORVALE.INI of the folder is fine (the defaults apply); a
// message naming the file when a file given is missing, or when something is
// there that cannot be read (a folder, a FIFO, a device, no permission, more
// than 1 MiB).
std::string UseSettingsFile(const std::optional<std::string>& file);

// Stops the platform clock at a local moment in the system's time zone. A
// message when that wall-clock time does not exist there (skipped by a
// daylight-saving change) or cannot be held.
std::string StopClockAt(const CalendarMoment& moment);

// Stops the platform clock at the present moment, so that one run sees one time.
void StopClockNow();

// The local date of the clock.
CalendarDate ClockDate();

// Loads the settings (deciding the zone offset for the clock's moment) and
// applies a GRS longitude and a site given for this run only. Nothing is saved.
void LoadSettingsForRun(const GrsOverride& grs, const std::optional<Site>& site);

// Puts a longitude given on the command line into the settings in memory.
void ApplyGrsOverride(const GrsOverride& grs);

// What start-up does once the settings are loaded: the initial spot phase,
// the moons' scale, a fresh clock reading, an empty transit table, one refresh.
void RefreshLikeStartUp();
