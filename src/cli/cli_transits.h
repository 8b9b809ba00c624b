// The transit list: each local day's Great Red Spot transits, computed as the
// program computes its day's table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "sky/observability.h"

// A day holds at most this many transits, as the day's table does.
inline constexpr std::size_t kMostTransitsPerDay = 3;

// One of a day's lists, held in the day itself: a list of ten years then
// makes no allocation of its own for each day. A transit past the last place
// is not kept, as the day's table keeps none.
template <typename T>
class DayList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  void push_back(T item) {
    if (count_ < kMostTransitsPerDay) items_[count_++] = std::move(item);
  }
  template <typename... Args>
  void emplace_back(Args&&... args) {
    push_back(T(std::forward<Args>(args)...));
  }
  void clear() { count_ = 0; }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + count_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

  friend bool operator==(const DayList& a, const DayList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<T, kMostTransitsPerDay> items_{};
  std::size_t count_ = 0;
};

struct TransitDay {
  CalendarDate date;
  double zoneOffsetHours = 0;      // the day's offset to Universal Time (hours west)
  double grsLongitude = 0;         // the spot's System II longitude at the day's 0h UT
  DayList<std::int32_t> minutes;   // after local midnight, ascending
  DayList<std::int64_t> moments;   // parallel: each transit's instant, seconds since 1970 (UT)
  DayList<std::string> times;      // "06:58", as the status page lists them
  DayList<TransitSky> sky;         // parallel to times; empty without a site
};

// count days from the date first on, with the settings as loaded: each day's
// transits as the program's table for that day holds them. In the computer's
// own zone each transit is listed on the local date its instant falls on, at
// its local clock time, and a day's offset is the one of its noon; with one of
// the program's own zones each day's table is extrapolated from its local
// midnight at the offset the day's daylight-saving decision gives. A date the
// local calendar skips (a zone that moved across the date line) has no
// transits of its own and is left out. With a site each transit has its sky.
// The program's own records (the clock, the day's table) stay as they were.
std::vector<TransitDay> ComputeTransitDays(CalendarDate first, int count);

// The days' transits the site can see, and only the days that have one.
std::vector<TransitDay> ObservableOnly(const std::vector<TransitDay>& days);

// The UT instant (Julian day) of the day's transit i.
double TransitUtOf(const TransitDay& day, std::size_t i);

// The local midnight that begins `date`, as a UT Julian day, by the zone the
// settings give on that day.
double LocalMidnightUt(CalendarDate date);
