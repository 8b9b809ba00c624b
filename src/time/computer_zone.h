// The computer's own time zone: its name as the system's zone database knows
// it, and its offset to Universal Time at any instant by the system's rules
// (half and quarter hours and every change of law included).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// "Asia/Kolkata", as ComputerZoneName of zone_name.h finds it on this
// system; empty when nothing names a zone.
std::string ComputerZoneName();

// Hours to add to the local clock at that instant to obtain Universal Time
// (positive west of Greenwich): 5 in New York in winter, -5.5 in India.
double ComputerZoneOffsetHours(std::int64_t calendarSeconds);

// The offset of a broken-down local time the system's zone gave, in the same
// hours west.
double OffsetHoursOf(const std::tm& local);

// The offset as people write it, east positive: "+5:30", "-5:00", "+0:00".
std::string UtcOffsetLabel(double zoneOffsetHours);

// The zone list's entry for it: "Computer's time zone (Asia/Kolkata, +5:30)"
// at that instant, or "Computer's time zone (+5:30)" when it has no name.
std::string ComputerZoneLabel(std::int64_t calendarSeconds);
