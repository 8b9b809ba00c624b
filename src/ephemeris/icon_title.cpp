// The icon-title template and its codes.
#include "ephemeris/icon_title.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "ephemeris/central_meridian.h"
#include "ephemeris/grs_longitude.h"
#include "ephemeris/refresh.h"
#include "moons/moon_positions.h"
#include "observing/moon_events_night.h"
#include "observing/observing_night.h"
#include "platform/windows/window.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "text/fixed_text.h"
#include "text/number_text.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

constexpr std::size_t kTitleLimit = 60;  // characters of a window title
constexpr char kDegreeSign = '\xB0';     // Windows-1252
constexpr int kSlots = 4;                // slots of the transit table
constexpr int kTransitSlots = 3;         // a day has at most three transits
// For this many minutes before the next transit (about 596 minutes after the
// last one) the countdown still reports the last transit "ago" instead.
constexpr std::int32_t kNextTransitWindowMinutes = 527;

// One expansion: the working text and the state the codes share.
struct Expansion {
  // Larger than a title, so that an expansion that is too long is still seen
  // to be too long; an append that does not fit marks it so.
  FixedText<120> text;
  bool tooLong = false;
  bool listMode = false;
  int selectedIndex = 0;  // slot of TransitTable, 0..3
  bool selectionMade = false;
  bool markerEnabled = true;
  bool am = false;          // the last time written was before noon
  char markerStyle = 'a';   // 'A', 'P', 'a' or 'p'
  bool timeWritten = false;

  void Append(std::string_view piece) {
    if (!text.Append(piece)) tooLong = true;
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Starts the working text anew; whatever did not fit before is gone with it.
  void Replace(std::string_view piece) {
    text.Clear();
    tooLong = false;
    Append(piece);
  }

  // printf's "%0<minDigits>d" for the values a title shows.
  void AppendInteger(long long value, int minDigits = 1) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<int>(result.ptr - digits);
    for (int pad = length; pad < minDigits; ++pad) Append('0');
    Append(std::string_view(digits, static_cast<std::size_t>(length)));
  }

  // An angle with the given decimals and the degree sign.
  void AppendDegrees(double value, int decimals) {
    char digits[128];
    const std::size_t length = FormatFixedInto(digits, sizeof digits, value, decimals);
    if (length == 0) {
      tooLong = true;  // no title can hold such a number
      return;
    }
    Append(std::string_view(digits, length));
    Append(kDegreeSign);
  }
};

// A slot of the transit table; -1 (no transit) for any index outside it.
std::int32_t Slot(int index) {
  return index >= 0 && index < kSlots ? TransitTable[static_cast<std::size_t>(index)] : -1;
}

std::int32_t MinutesNow() { return LocalClock.clockHour * 60 + LocalClock.clockMinute; }

// Four significant digits for the angles of the spot and the moons.
void AppendFourDigitAngle(Expansion& x, double value) {
  const int decimals = value >= 100 ? 1 : value >= 10 ? 2 : 3;
  x.AppendDegrees(value, decimals);
}

// "3 hours, 12 min", "42 minutes" (or "42 min"), "2 days, 5 hours".
void AppendSpan(Expansion& x, std::int32_t total, bool shortMinutes) {
  const std::int32_t days = total / 1440, hours = total % 1440 / 60, mins = total % 60;
  if (days > 0) {
    x.AppendInteger(days);
    x.Append(days != 1 ? " days" : " day");
    if (hours > 0) {
      x.Append(", ");
      x.AppendInteger(hours);
      x.Append(hours != 1 ? " hours" : " hour");
    }
  } else if (hours > 0) {
    x.AppendInteger(hours);
    x.Append(hours != 1 ? " hours" : " hour");
    if (mins > 0) {
      x.Append(", ");
      x.AppendInteger(mins);
      x.Append(" min");
    }
  } else {
    x.AppendInteger(mins);
    x.Append(shortMinutes ? " min" : (mins != 1 ? " minutes" : " minute"));
  }
}

// ~N (longForm) and ~n: the time to the next transit, or since the last one.
void AppendCountdown(Expansion& x, bool longForm) {
  x.selectionMade = true;
  x.markerEnabled = true;
  const std::int32_t now = MinutesNow();
  int k = 0;
  bool found = false;
  while (k < kTransitSlots) {
    if (Slot(k) >= now) {
      found = true;
      break;
    }
    if (Slot(k) < 0) break;
    ++k;
  }
  x.selectedIndex = k;
  if (found && k > 0 && Slot(k) - now >= kNextTransitWindowMinutes) found = false;
  // No transit known at all (an empty table): there is nothing to count.
  if (!found && k == 0) return;

  const std::int32_t diff = found ? Slot(k) - now : now - Slot(k - 1);
  const std::int32_t hh = diff / 60;
  const std::int32_t mm = diff % 60;

  if (!longForm) {
    x.AppendInteger(hh);
    x.Append(':');
    x.AppendInteger(mm, 2);
  } else {
    x.Replace(found ? "Next Transit in " : "Last Transit: ");
    if (diff > 0) {
      AppendSpan(x, diff, false);  // within a day: "3 hours, 12 min", "42 minutes"
    } else {
      x.Replace("GRS Meridian Crossing");
      x.markerEnabled = false;
    }
  }
  if (!found) x.Append(" ago");
}

// ~V: the countdown to the next transit the site can see, to the start of
// its viewing window ("Next observable transit in 3 hours, 12 min";
// "Observable transit now" while the window lasts), appended where it stands.
// Without a known site there is nothing to observe from: ~V then writes what
// ~N writes.
void AppendObservableCountdown(Expansion& x) {
  const ObservingNightRecord& night = ObservingNight;
  if (!night.site.site) {
    AppendCountdown(x, true);
    return;
  }
  if (!night.next) {
    x.Append("No observable transit in 60 days");
    return;
  }
  const double minutes = MinutesToNextObservable(RefreshMomentUt);
  if (minutes <= 0) {
    x.Append("Observable transit now");
    return;
  }
  x.Append("Next observable transit in ");
  AppendSpan(x, static_cast<std::int32_t>(std::lround(minutes)), false);
}

// ~E: the moons' next observable event and how long until it ("Io shadow in
// 42 min", "Europa transit ends in 1 hour, 5 min"), appended where it stands.
void AppendMoonEventCountdown(Expansion& x) {
  const ObservedEvent* next = NextObservableEvent(RefreshMomentUt);
  if (next == nullptr) {
    x.Append("No moon event ahead");
    return;
  }
  x.Append(MoonName(next->event.moon));
  x.Append(' ');
  x.Append(MoonEventShortName(next->event.kind));
  if (!IsBeginning(next->event.kind)) x.Append(" ends");
  const auto minutes = static_cast<std::int32_t>(std::lround((next->event.jdUT - RefreshMomentUt) * 1440));
  if (minutes <= 0) {
    x.Append(" now");
    return;
  }
  x.Append(" in ");
  AppendSpan(x, minutes, true);
}

// ~T and ~t: "Tomorrow" when no transit of the day is still to come.
void AppendTomorrow(Expansion& x) {
  x.selectionMade = true;
  x.markerEnabled = true;
  const std::int32_t now = MinutesNow();
  int k = 0;
  while (k < kTransitSlots && Slot(k) < now) ++k;  // -1 counts as earlier than now
  x.selectedIndex = k;
  if (k == kTransitSlots) {
    x.Append("Tomorrow");
    x.markerEnabled = false;
  }
}

void AppendMarker(Expansion& x) {
  if (!x.markerEnabled) return;
  switch (x.markerStyle) {
    case 'A': x.Append(x.am ? "AM" : "PM"); break;
    case 'P': x.Append(x.am ? "A" : "P"); break;
    case 'p': x.Append(x.am ? "a" : "p"); break;
    default: x.Append(x.am ? "am" : "pm"); break;
  }
}

// One time of day, in 12-hour (~1) or 24-hour (~2) form; sets the AM flag.
void AppendTime(Expansion& x, std::int32_t hours, std::int32_t minutes, bool twelveHour) {
  x.am = hours < 12;
  if (twelveHour) {
    if (hours == 0) {
      hours = 12;  // midnight hour: 12 with the AM flag
    } else if (hours > 12) {
      hours -= 12;
    }
    x.AppendInteger(hours);
  } else {
    x.AppendInteger(hours, 2);
  }
  x.Append(':');
  x.AppendInteger(minutes, 2);
}

// ~1 and ~2: the selected transit, the current time, or in list mode the
// day's transits.
void AppendTimes(Expansion& x, bool twelveHour) {
  if (x.selectedIndex >= kTransitSlots) return;
  if (x.selectionMade && Slot(x.selectedIndex) < 0) return;

  int slot = 0;
  if (x.selectionMade) {
    slot = x.selectedIndex;  // a list after a countdown starts at its transit
  } else {
    x.markerEnabled = twelveHour;
    if (!x.listMode) {
      AppendTime(x, LocalClock.clockHour, LocalClock.clockMinute, twelveHour);
      if (twelveHour) x.timeWritten = true;
      return;
    }
  }

  if (!x.listMode) {
    AppendTime(x, Slot(slot) / 60, Slot(slot) % 60, twelveHour);
    if (twelveHour) x.timeWritten = true;
    return;
  }
  bool first = true;
  for (; slot < kSlots && Slot(slot) >= 0; ++slot) {
    if (!first) x.Append(", ");
    first = false;
    AppendTime(x, Slot(slot) / 60, Slot(slot) % 60, twelveHour);
    AppendMarker(x);
  }
  if (!first) x.timeWritten = true;
}

// ~A, ~P, ~a and ~p: the marker for the last time written, or in list mode
// before any time the style of the list to come.
void AppendMarkerCode(Expansion& x, char style) {
  x.markerStyle = style;
  if (x.listMode && !x.timeWritten) return;
  AppendMarker(x);
}

// ~s and ~S followed by a digit 1..4: a moon's orbit angle. A digit is always
// consumed (0 and 5..9 name no moon and produce nothing); any other character
// after the code is left to be read as template text. Returns the characters
// consumed after the code letter.
std::size_t AppendMoonAngle(Expansion& x, std::string_view rest, bool fourDigits) {
  if (rest.empty() || rest[0] < '0' || rest[0] > '9') return 0;
  const int moon = rest[0] - '1';
  if (moon >= 0 && moon < 4) {
    const double angle = MoonPositions[static_cast<std::size_t>(moon)].OrbitAngle;
    if (fourDigits) {
      AppendFourDigitAngle(x, angle);
    } else {
      x.AppendDegrees(angle, 0);
    }
  }
  return 1;
}

// Performs the code letter c; rest is the template after it. Returns how many
// characters of rest the code consumed as well.
std::size_t PerformCode(Expansion& x, char c, std::string_view rest) {
  const LocalClockRecord& clock = LocalClock;
  switch (c) {
    case 'N': AppendCountdown(x, true); break;
    case 'n': AppendCountdown(x, false); break;
    case 'T': case 't': AppendTomorrow(x); break;
    case '1': AppendTimes(x, true); break;
    case '2': AppendTimes(x, false); break;
    case 'L': case 'l': x.listMode = true; break;
    case 'A': case 'P': case 'a': case 'p': AppendMarkerCode(x, c); break;
    case 'g': x.AppendDegrees(SpotAngle, 0); break;
    case 'G': AppendFourDigitAngle(x, SpotAngle); break;
    case 'c': x.AppendDegrees(SpotAngle - GrsLongitudeInUse(), 0); break;
    case 'C': AppendFourDigitAngle(x, SpotAngle - GrsLongitudeInUse()); break;
    case 's': return AppendMoonAngle(x, rest, false);
    case 'S': return AppendMoonAngle(x, rest, true);
    case 'D': case 'd': x.Append(clock.dayText.View()); break;
    case 'O': case 'o': x.Append(clock.ordinalSuffix.View()); break;
    case 'V': AppendObservableCountdown(x); break;
    case 'E': AppendMoonEventCountdown(x); break;
    case 'h': x.Append(clock.monthNumberText.View()); break;
    case 'm': x.Append(clock.monthAbbrev.View()); break;
    case 'M': x.Append(clock.monthName.View()); break;
    case 'w': x.Append(clock.weekdayAbbrev.View()); break;
    case 'W': x.Append(clock.weekdayName.View()); break;
    case 'y': x.Append(clock.yearShortText.View()); break;
    case 'Y': x.Append(clock.yearText.View()); break;
    default: break;  // not a code: the pair vanishes
  }
  return 0;
}

}  // namespace

void BuildIconTitle() {
  if (!IconTitleIsTemplate) return;
  const FixedText<60> previousTitle = WindowTitle;
  Expansion x;

  const std::string_view pattern = Settings.IconTitle.View();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i++];
    if (c != '~') {
      x.Append(c);
      continue;
    }
    if (i == pattern.size()) break;  // a tilde at the end produces nothing
    const char code = pattern[i++];
    i += PerformCode(x, code, pattern.substr(i));
  }

  if (x.tooLong || x.text.Length() > kTitleLimit) {
    WindowTitle.Assign("~N");
  } else {
    WindowTitle.Assign(x.text.View());
  }
  if (!(WindowTitle == previousTitle) && MainWindow != kNoWindow) {
    SetWindowText(MainWindow, WindowTitle.View());
  }
}
