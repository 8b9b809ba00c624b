// The icon title: any template with any transit table, clock and angles.
//
// Input: the template, then optionally a NUL and the values it is expanded
// with (without them: the day with transits at 06:58 and 16:54, 17:00 on
// Saturday 16 July 1994). The title must equal a plain reference expansion
// (written here over std::string, without any limit) cut by the rule that a
// text longer than 60 characters becomes "~N"; it is never longer than 60.
// In the wild mode the table and the clock hold any values at all (beyond
// what a day can have) and only the limits are checked; a template longer
// than 59 characters is cut to 59 when stored, as the settings do.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "ephemeris/central_meridian.h"
#include "ephemeris/icon_title.h"
#include "fuzz/fuzz_support.h"
#include "moons/moon_positions.h"
#include "settings/settings.h"
#include "shell/shell_state.h"
#include "time/local_clock.h"
#include "time/transit_table.h"

namespace {

struct TitleInputs {
  std::array<std::int32_t, 4> table{418, 1014, -1, -1};
  int hour = 17, minute = 0;
  double spotAngle = 327.25;
  std::int32_t longitude = 35;  // fixed (no date of measurement): reduced to one turn
  std::array<double, 4> moons{10.5, 100.25, 200.0, 359.99};
  std::string day = "16", ordinal = "th", monthNumber = "7", monthAbbrev = "Jul", monthName = "July",
              weekdayAbbrev = "Sat", weekdayName = "Saturday", yearShort = "94", year = "1994";
};

std::string Format(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string Degrees(double value, int decimals) {
  if (std::isnan(value)) value = 0;  // the program never shows "nan"
  std::string text(400, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(length));
  return text + '\xB0';
}

std::string FourDigits(double value) { return Degrees(value, value >= 100 ? 1 : value >= 10 ? 2 : 3); }

// The expansion, step by step as the template's codes are defined.
// The spot's longitude in use for a fixed measurement: the value reduced to 0..360.
double InUse(std::int32_t longitude) {
  const double reduced = std::fmod(static_cast<double>(longitude), 360.0);
  return reduced < 0 ? reduced + 360.0 : reduced;
}

std::string ReferenceTitle(const std::string& pattern, const TitleInputs& in) {
  if (pattern.find('~') == std::string::npos) return pattern;
  std::string w;
  bool list = false, selectionMade = false, marker = true, am = false, timeWritten = false;
  int selected = 0;
  char style = 'a';
  const int now = in.hour * 60 + in.minute;
  const auto slot = [&](int k) { return in.table[static_cast<std::size_t>(k)]; };
  const auto markerText = [&]() -> std::string {
    switch (style) {
      case 'A': return am ? "AM" : "PM";
      case 'P': return am ? "A" : "P";
      case 'p': return am ? "a" : "p";
      default: return am ? "am" : "pm";
    }
  };
  const auto writeTime = [&](int h, int m, bool twelve) {
    if (!twelve) {
      am = h < 12;
      w += Format("%02d:%02d", h, m);
      return;
    }
    int shown = h;
    if (h == 12) {
      am = false;
    } else if (h == 0) {
      am = true;
      shown = 12;
    } else if (h >= 13 && h <= 23) {
      am = false;
      shown = h - 12;
    } else {
      am = true;
    }
    w += Format("%d:%02d", shown, m);
  };

  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i++];
    if (c != '~') {
      w += c;
      continue;
    }
    if (i == pattern.size()) break;
    const char code = pattern[i++];
    switch (code) {
      case 'N':
      case 'n':
      case 'V': {  // the fuzzed program has no site: ~V is ~N
        selectionMade = true;
        marker = true;
        int k = 0;
        bool found = false;
        while (k < 3) {
          if (slot(k) >= now) {
            found = true;
            break;
          }
          if (slot(k) < 0) break;
          ++k;
        }
        selected = k;
        if (found && k > 0 && slot(k) - now >= 527) found = false;
        if (!found && k == 0) break;  // no transit at all: nothing to count
        const int diff = found ? slot(k) - now : now - slot(k - 1);
        const int hh = diff / 60, mm = diff % 60;
        std::string piece;
        if (code == 'n') {
          piece = Format("%d:%02d", hh, mm);
        } else {
          w = found ? "Next Transit in " : "Last Transit: ";
          if (hh > 0) {
            w += Format("%d hour", hh) + (hh != 1 ? "s" : "");
            if (mm > 0) piece = Format(", %d min", mm);
          } else if (mm > 0) {
            piece = Format("%d minute", mm) + (mm != 1 ? "s" : "");
          } else {
            w = "GRS Meridian Crossing";
            marker = false;
          }
        }
        if (!found) piece += " ago";
        w += piece;
        break;
      }
      case 'T':
      case 't': {
        selectionMade = true;
        marker = true;
        int k = 0;
        while (k < 3 && slot(k) < now) ++k;
        selected = k;
        if (k == 3) {
          w += "Tomorrow";
          marker = false;
        }
        break;
      }
      case '1':
      case '2': {
        const bool twelve = code == '1';
        if (selected >= 3 || (selectionMade && slot(selected) < 0)) break;
        int start = 0;
        if (selectionMade) {
          start = selected;
        } else {
          marker = twelve;
          if (!list) {
            writeTime(in.hour, in.minute, twelve);
            if (twelve) timeWritten = true;
            break;
          }
        }
        if (!list) {
          writeTime(slot(start) / 60, slot(start) % 60, twelve);
          if (twelve) timeWritten = true;
          break;
        }
        for (int s = start; s < 4 && slot(s) >= 0; ++s) {
          if (s > start) w += ", ";
          writeTime(slot(s) / 60, slot(s) % 60, twelve);
          if (marker) w += markerText();
          timeWritten = true;
        }
        break;
      }
      case 'L':
      case 'l': list = true; break;
      case 'A':
      case 'P':
      case 'a':
      case 'p':
        style = code;
        if (list && !timeWritten) break;
        if (marker) w += markerText();
        break;
      case 'g': w += Degrees(in.spotAngle, 0); break;
      case 'G': w += FourDigits(in.spotAngle); break;
      case 'c': w += Degrees(in.spotAngle - InUse(in.longitude), 0); break;
      case 'C': w += FourDigits(in.spotAngle - InUse(in.longitude)); break;
      case 's':
      case 'S':
        // A digit is taken with the code; 1..4 name a moon, the others nothing.
        if (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
          const int moon = pattern[i++] - '1';
          if (moon >= 0 && moon < 4) {
            const double angle = in.moons[static_cast<std::size_t>(moon)];
            w += code == 's' ? Degrees(angle, 0) : FourDigits(angle);
          }
        }
        break;
      case 'D': case 'd': w += in.day; break;
      case 'O': case 'o': w += in.ordinal; break;
      case 'E': w += "No moon event ahead"; break;  // nor a table of the moons' events
      case 'h': w += in.monthNumber; break;
      case 'm': w += in.monthAbbrev; break;
      case 'M': w += in.monthName; break;
      case 'w': w += in.weekdayAbbrev; break;
      case 'W': w += in.weekdayName; break;
      case 'y': w += in.yearShort; break;
      case 'Y': w += in.year; break;
      default: break;
    }
  }
  return w.size() > 60 ? "~N" : w;
}

double AnyAngle(FuzzedDataProvider& fdp) {
  if (fdp.ConsumeBool()) return fdp.ConsumeFloatingPointInRange<double>(-800.0, 800.0);
  const std::uint64_t bits = fdp.ConsumeIntegral<std::uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

template <std::size_t N>
std::string Stored(FixedText<N>& field, const std::string& text) {
  field.Assign(text);
  return field.String();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string pattern = input.substr(0, nul);
  TitleInputs in;
  bool wild = false;
  if (nul != std::string::npos) {
    FuzzedDataProvider fdp(data + nul + 1, size - nul - 1);
    wild = fdp.ConsumeBool();
    for (std::int32_t& s : in.table) s = wild ? fdp.ConsumeIntegral<std::int32_t>() : fdp.ConsumeIntegralInRange(-1, 1439);
    in.hour = wild ? fdp.ConsumeIntegral<std::uint8_t>() : fdp.ConsumeIntegralInRange(0, 23);
    in.minute = wild ? fdp.ConsumeIntegral<std::uint8_t>() : fdp.ConsumeIntegralInRange(0, 59);
    in.spotAngle = AnyAngle(fdp);
    in.longitude = fdp.ConsumeIntegral<std::int32_t>();
    for (double& m : in.moons) m = AnyAngle(fdp);
    for (std::string* text : {&in.day, &in.ordinal, &in.monthNumber, &in.monthAbbrev, &in.monthName,
                              &in.weekdayAbbrev, &in.weekdayName, &in.yearShort, &in.year}) {
      *text = fdp.ConsumeRandomLengthString(12);
    }
  }

  std::copy(in.table.begin(), in.table.end(), TransitTable.begin());
  LocalClock.clockHour = static_cast<std::uint8_t>(in.hour);
  LocalClock.clockMinute = static_cast<std::uint8_t>(in.minute);
  SpotAngle = in.spotAngle;
  Settings.GRSLongitude = in.longitude;
  for (std::size_t i = 0; i < 4; ++i) MoonPositions[i].OrbitAngle = in.moons[i];
  // The date texts as the clock record holds them (cut to its fields).
  LocalClockRecord& c = LocalClock;
  in.day = Stored(c.dayText, in.day);
  in.ordinal = Stored(c.ordinalSuffix, in.ordinal);
  in.monthNumber = Stored(c.monthNumberText, in.monthNumber);
  in.monthAbbrev = Stored(c.monthAbbrev, in.monthAbbrev);
  in.monthName = Stored(c.monthName, in.monthName);
  in.weekdayAbbrev = Stored(c.weekdayAbbrev, in.weekdayAbbrev);
  in.weekdayName = Stored(c.weekdayName, in.weekdayName);
  in.yearShort = Stored(c.yearShortText, in.yearShort);
  in.year = Stored(c.yearText, in.year);

  MainWindow = kNoWindow;
  Settings.IconTitle.Assign(pattern);
  FUZZ_CHECK(Settings.IconTitle.View() == std::string_view(pattern).substr(0, 59), "the template was not cut to 59");
  WindowTitle.Assign("previous title");
  ApplyIconTitle();
  BuildIconTitle();

  FUZZ_CHECK(WindowTitle.Length() <= 60, "title of %zu characters", WindowTitle.Length());
  if (!wild) {
    const std::string expected = ReferenceTitle(Settings.IconTitle.String(), in);
    FUZZ_CHECK(WindowTitle == expected, "template \"%s\": title \"%s\", expected \"%s\"",
               Settings.IconTitle.CStr(), WindowTitle.CStr(), expected.c_str());
  }
  return 0;
}
