// Positions of the Galilean moons.
//
// Method: Meeus's low-accuracy positions of Jupiter's satellites (epoch
// JD 2415020.0, 1900 January 0.5), without his corrections for the moons'
// mutual perturbations; the distances from Jupiter come from the orbit radii and
// small eccentricities of the moon table below.
#include "moons/moon_positions.h"

#include <cmath>
#include <string_view>

#include "settings/settings.h"
#include "text/number_text.h"
#include "time/local_clock.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadiansPerDegree = 0.017453292519943295;

struct MoonElements {
  std::string_view name;
  double angleAtEpoch;  // c: degrees at JD 2415020.0
  double dailyMotion;   // n: degrees per day
  double radiusKm;      // a: orbit radius
  double eccentricity;  // e
};

// Columns: c (degrees), n (degrees per day), a (km), e. In moon order.
const MoonElements kMoonTable[4] = {
    {"Io", 84.5506, 203.405863, 421600.0, 0.0},           // Io
    {"Europa", 41.5015, 101.2916323, 670900.0, 0.0},      // Europa
    {"Ganymede", 109.977, 50.2345169, 1070000.0, 0.001},  // Ganymede
    {"Callisto", 176.3586, 21.4879802, 1880000.0, 0.01},  // Callisto
};

double LargestOrbitRadius() {
  double largest = 0;
  for (const MoonElements& moon : kMoonTable) {
    if (moon.radiusKm > largest) largest = moon.radiusKm;
  }
  return largest;
}

double SinDeg(double x) { return std::sin(x * kRadiansPerDegree); }

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Written into one buffer and assigned whole: the text changes every few
// seconds and is written at every refresh.
void FormatMoonText() {
  char text[192];  // four times "  ", a name, ": ", at most 32 for the angle and its sign
  std::size_t length = 0;
  const auto put = [&](std::string_view part) {
    for (const char c : part) text[length++] = c;
  };
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0) put("  ");
    put(kMoonTable[k].name);
    put(": ");
    length += FormatFixedInto(text + length, 32, MoonPositions[k].OrbitAngle, 2);
    text[length++] = '\xB0';  // the degree sign, Windows-1252
  }
  put("\r\n");
  MoonText.Assign(std::string_view(text, length));
}

}  // namespace

std::array<MoonPosition, 4> MoonPositions{};
FixedText<80> MoonText;
// The scale holds its fixed values from the start, so that a computation can
// never divide by an unset scale.
double OrbitScale = 1880000.0;
double KmPerPixel = 1880000.0 / MoonFieldWidth;

void SetMoonScale() {
  OrbitScale = LargestOrbitRadius();
  KmPerPixel = OrbitScale / MoonFieldWidth;
}

MoonJulianDate MoonJulianDay() {
  const double Y = LocalClock.year, M = LocalClock.month, D = LocalClock.dayOfMonth;
  // Dates up to the end of 1585 count as Julian-calendar dates (1585, not 1582).
  const double G = Y > 1585 ? 1 : 0;
  const double F = (LocalClock.hour + LocalClock.zoneOffsetHours) / 24 + LocalClock.minute / 1440 +
                   LocalClock.second / 86400 - 0.5;
  const double s = Sign(M - 9);
  const double century = std::floor((Y + s * std::floor(std::fabs(M - 9) / 7)) / 100);
  const double JD0 = 367 * Y - std::floor(7 * (Y + std::floor((M + 9) / 12)) / 4) -
                     G * std::floor(3 * (century + 1) / 4) + std::floor(275 * M / 9) + D +
                     1721027 + 2 * G;
  return {JD0, F};
}

namespace {

// The column and row from the sine and cosine of theta and of the incline,
// each worked out once per refresh.
std::int16_t ColumnFrom(double radiusKm, double sinTheta) {
  const int half = MoonFieldWidth / 2;
  double column = std::trunc(half * (radiusKm / OrbitScale) * sinTheta + half);
  if (column >= MoonFieldWidth) column = MoonFieldWidth - 1;
  if (column < 0) column = 0;
  return static_cast<std::int16_t>(column);
}

std::int16_t RowOffsetFrom(double radiusKm, double cosTheta, double sinIncline) {
  // Along the line of sight to the nearest pixel (halves upwards), then / 2.1.
  const double v = std::trunc(std::floor(radiusKm * cosTheta / KmPerPixel + 0.5) / 2.1);
  double row = std::trunc(-v * sinIncline);  // the field's top edge is row 0
  if (Settings.GaliSat.MoonSize1 != 0) row += 1;
  return static_cast<std::int16_t>(row);
}

double SinIncline() { return std::sin(Settings.GaliSat.InclineAngle * kRadiansPerDegree); }

}  // namespace

std::int16_t MoonColumn(double radiusKm, double theta) { return ColumnFrom(radiusKm, std::sin(theta)); }

std::int16_t MoonRowOffset(double radiusKm, double theta) {
  return RowOffsetFrom(radiusKm, std::cos(theta), SinIncline());
}

void ComputeMoonPositions() {
  const MoonJulianDate date = MoonJulianDay();
  const double d = date.wholeDay - 2415020 + date.fraction;
  const double M = 358.476 + 0.9856003 * d;
  const double N = 225.328 + 0.0830853 * d;
  const double J = 221.647 + 0.9025179 * d;
  const double A = 1.92 * SinDeg(M) + 0.02 * SinDeg(2 * M);
  const double B = 5.55 * SinDeg(N) + 0.17 * SinDeg(2 * N);
  const double K = J + A - B;
  const double Delta = std::sqrt(28.07 - 10.406 * std::cos(K * kRadiansPerDegree));  // AU
  const double E = std::sin(K * kRadiansPerDegree) / Delta;
  const double psi = std::atan(E / std::sqrt(1 - E * E)) / kRadiansPerDegree;
  const double t = d - Delta / 173;  // light time: 173 AU per day
  const double sinIncline = SinIncline();

  for (std::size_t k = 0; k < 4; ++k) {
    const MoonElements& moon = kMoonTable[k];
    const double u = moon.angleAtEpoch + moon.dailyMotion * t + psi - B;
    const double theta = u * kRadiansPerDegree + kPi;
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double r = moon.radiusKm * (1 - moon.eccentricity * moon.eccentricity) / (1 + moon.eccentricity * cosTheta);
    double angle = (u / 360 - std::floor(u / 360)) * 360;
    if (angle >= 360) angle -= 360;  // a u just below 0 rounds its turn fraction up to 1
    MoonPositions[k].OrbitAngle = angle;
    MoonPositions[k].Column = ColumnFrom(r, sinTheta);
    MoonPositions[k].RowOffset = RowOffsetFrom(r, cosTheta, sinIncline);
  }
  FormatMoonText();
}
