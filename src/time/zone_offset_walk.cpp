/*
 * Gives local clock faces and noon offsets for a walk through nearby instants, caching one zone
 * reading per UTC day in samples indexed by day modulo kSamples. At and Noon trust a cached
 * face-minus-calendar difference only where neighbouring days agree, and otherwise fall back to
 * ToLocalTime or LocalNoon. At keeps its last face date, so a walk forward by one day moves it
 * with NextDay rather than a full conversion.
 */
#include "time/zone_offset_walk.h"

#include <ctime>

#include "platform/files/clock.h"
#include "time/local_noon.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kNoonSeconds = 43200;
// Offsets lie within a day of each other (Apia moved by one): two instants
// with the same local face lie closer than this.
constexpr std::int64_t kWidestOffsetsApart = 26 * 3600;

// Rounds toward negative infinity: FloorDiv(-1, 86400) is -1, so an instant before 1970 lands on
// the day before rather than on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

std::int64_t FaceSeconds(const std::tm& t) {
  return DayNumber({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}) * kSecondsPerDay + t.tm_hour * 3600 +
         t.tm_min * 60 + t.tm_sec;
}

LocalFace FaceOf(const std::tm& t) {
  const CalendarDate date{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
  return {date, DayNumber(date), t.tm_hour, t.tm_min};
}

}  // namespace

const ZoneOffsetWalk::Sample& ZoneOffsetWalk::SampleOf(std::int64_t day) {
  // The double modulo keeps the slot index non-negative for days before 1970, where % gives a
  // negative remainder; a slot holding another day is refilled from that day's UTC midnight.
  Sample& sample = samples_[((day % kSamples) + kSamples) % kSamples];
  if (sample.day != day) {
    const std::int64_t at = day * kSecondsPerDay;
    const std::tm local = ToLocalTime(at);
    sample = {day, local.tm_gmtoff, FaceSeconds(local) - at};
  }
  return sample;
}

bool ZoneOffsetWalk::SteadyOver(std::int64_t firstDay, std::int64_t lastDay) {
  const Sample first = SampleOf(firstDay);
  for (std::int64_t day = firstDay + 1; day <= lastDay; ++day) {
    const Sample& sample = SampleOf(day);
    if (sample.gmtoff != first.gmtoff || sample.faceMinusCalendar != first.faceMinusCalendar) return false;
  }
  return true;
}

LocalFace ZoneOffsetWalk::At(std::int64_t calendarSeconds) {
  const std::int64_t day = FloorDiv(calendarSeconds, kSecondsPerDay);
  // Unless the midnight samples of this day and the next agree, the instant is converted directly.
  if (!SteadyOver(day, day + 1)) return FaceOf(ToLocalTime(calendarSeconds));
  const std::int64_t face = calendarSeconds + SampleOf(day).faceMinusCalendar;
  const std::int64_t faceDay = FloorDiv(face, kSecondsPerDay);
  const auto second = static_cast<int>(face - faceDay * kSecondsPerDay);
  if (faceDay != lastDayNumber_) {
    lastDate_ = faceDay == lastDayNumber_ + 1 ? NextDay(lastDate_) : DateOfDayNumber(faceDay);
    lastDayNumber_ = faceDay;
  }
  return {lastDate_, faceDay, second / 3600, second / 60 % 60};
}

bool ZoneOffsetWalk::Noon(CalendarDate date, long& gmtoff) {
  const std::int64_t face = DayNumber(date) * kSecondsPerDay + kNoonSeconds;
  const std::int64_t guess = face - SampleOf(FloorDiv(face, kSecondsPerDay)).faceMinusCalendar;
  // One offset over a day and more either side: the face is met once, at guess.
  if (SteadyOver(FloorDiv(guess - kWidestOffsetsApart, kSecondsPerDay),
                 FloorDiv(guess + kWidestOffsetsApart, kSecondsPerDay) + 1) &&
      guess + SampleOf(FloorDiv(guess, kSecondsPerDay)).faceMinusCalendar == face) {
    gmtoff = SampleOf(FloorDiv(guess, kSecondsPerDay)).gmtoff;
    return true;
  }
  std::int64_t seconds = 0;
  std::tm back{};
  const bool exists = LocalNoon(date, seconds, back);
  gmtoff = back.tm_gmtoff;
  return exists;
}
