// The observer's site on the Earth and its texts: "LAT,LON" in decimal
// degrees, as the command line (--site) and the settings hold it, and a form
// for people such as 40.71°N 74.01°W. Numbers are read and written with a
// decimal point whatever the user's locale.
#pragma once

#include <string>
#include <string_view>

struct Site {
  double latitude = 0;   // degrees, north positive, -90..90
  double longitude = 0;  // degrees, east positive, -180..180
  bool operator==(const Site&) const = default;
};

// A site text read: the site, or one line (Windows-1252) that says what is wrong.
struct SiteReading {
  bool ok = false;
  Site site;
  std::string error;
};

// One coordinate read: its degrees, or one line that says what is wrong.
struct DegreesReading {
  bool ok = false;
  double degrees = 0;
  std::string error;
};

// Reads "LAT,LON", e.g. "40.71,-74.01" or "-33.87, 151.21": two decimal
// numbers (optional sign, digits, optional point and digits; no exponent),
// blanks allowed around each; latitude -90..90, longitude -180..180.
SiteReading ReadSiteText(std::string_view text);

// Read one coordinate alone, as the keys SiteLatitude and SiteLongitude hold it.
DegreesReading ReadLatitudeText(std::string_view text);
DegreesReading ReadLongitudeText(std::string_view text);

// "40.7142,-74.0064": each coordinate as FormatDegreesText writes it.
std::string FormatSiteText(const Site& site);

// Degrees with at most four decimals (about 11 m on the ground), trailing
// zeros dropped: "40.7142", "-74", "0". ReadLatitudeText reads it back.
std::string FormatDegreesText(double degrees);

// "40.71°N 74.01°W" with two decimals, the degree sign the byte 0xB0; the
// equator counts as N and the prime meridian as E.
std::string DescribeSite(const Site& site);
