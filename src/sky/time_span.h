// A span of time between two instants, both Julian days in Universal Time.
#pragma once

struct TimeSpan {
  double fromUt = 0;   // Julian day, UT: the first instant
  double untilUt = 0;  // Julian day, UT: the last instant, never before fromUt

  double Days() const { return untilUt - fromUt; }
  double Middle() const { return fromUt + (untilUt - fromUt) / 2; }
  bool Contains(double ut) const { return ut >= fromUt && ut <= untilUt; }
  bool operator==(const TimeSpan&) const = default;
};
