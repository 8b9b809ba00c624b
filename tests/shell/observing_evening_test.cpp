// An evening in New York at one-minute ticks, in virtual time: the title
// counts down to the viewing window of the next transit the site can see
// (50 minutes either side of it), says "now" while the window lasts, and one
// reminder comes the set number of minutes before the window opens.
#include <cstdio>
#include <set>
#include <string>

#include "shell/shell_fixture.h"

namespace {

// The computer's zone (New York), the shipped measurement of the spot, the
// site from the zone, and a reminder 15 minutes ahead.
const char* const kEveningSettings =
    "TimeZoneSelection=25\nIconTitle=~V\nGRSLongitude=91\nGRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\n"
    "RemindBeforeTransit=1\nRemindMinutes=15\n";

class ObservingEvening : public ShellScenario {};

TEST_F(ObservingEvening, TheTitleCountsDownToTheTransitsViewingWindowAndOneReminderComesBeforeIt) {
  WriteSettingsFile(CurrentSettings(kEveningSettings));
  const std::int64_t start = LocalMoment(2026, 12, 12, 20, 0, 30);
  Start(start, [](HeadlessDevice& d) { EndSession(d, 7 * kHour); });

  // The 13th's first transit, in the day's own table, is the one the night can see.
  const Moment* after = MomentAt(LocalMoment(2026, 12, 13, 0, 30));
  ASSERT_NE(after, nullptr);
  const int transit = after->table[0];  // minutes after midnight
  ASSERT_GT(transit, 60);
  ASSERT_LT(transit, 180);
  const auto at = [](int minutes) { return LocalMoment(2026, 12, 13, minutes / 60, minutes % 60, 59); };

  // Exactly one reminder, 15 minutes before the window opens 50 minutes
  // before the transit (the first one-minute tick from then on).
  const auto notes = Seen(SeenKind::kNotification);
  ASSERT_EQ(notes.size(), 1u);
  const std::int64_t noted = start + notes[0].atMs / 1000;
  EXPECT_GE(noted, at(transit - 66));
  EXPECT_LE(noted, at(transit - 65));
  char clock[24];
  std::snprintf(clock, sizeof clock, "%02d:%02d", transit / 60, transit % 60);
  EXPECT_EQ(notes[0].text, std::string("Observable transit at ") + clock);
  EXPECT_NE(notes[0].caption.find("in 65 minutes; seen "), std::string::npos) << notes[0].caption;

  // The title: a countdown to the window, then "now" while it lasts, then the next one.
  struct Probe {
    int minutes;  // relative to the transit's minute
    const char* starts;
  } const probes[] = {
      {-175, "Next observable transit in 2 hours, "}, {-80, "Next observable transit in 3"},
      {-62, "Next observable transit in 1"},          {-49, "Observable transit now"},
      {0, "Observable transit now"},                  {49, "Observable transit now"},
      {52, "Next observable transit in "},
  };
  for (const Probe& p : probes) {
    const Moment* m = MomentAt(at(transit + p.minutes));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title.rfind(p.starts, 0), 0u) << p.minutes << ": " << m->title;
  }
}

TEST_F(ObservingEvening, NoReminderWhenTheyAreOffOrTheTransitIsUnderWay) {
  // Reminders off: none at all.
  std::string off = kEveningSettings;
  off.replace(off.find("RemindBeforeTransit=1"), 21, "RemindBeforeTransit=0");
  WriteSettingsFile(CurrentSettings(off));
  Start(LocalMoment(2026, 12, 12, 20, 0, 30), [](HeadlessDevice& d) { EndSession(d, 7 * kHour); });
  EXPECT_TRUE(Seen(SeenKind::kNotification).empty());

  // Started while the 06:17 transit of the 12th is under way: nothing for it.
  WriteSettingsFile(CurrentSettings(kEveningSettings));
  Start(LocalMoment(2026, 12, 12, 6, 20, 0), [](HeadlessDevice& d) { EndSession(d, 30 * kMinute); });
  EXPECT_TRUE(Seen(SeenKind::kNotification).empty());
}

TEST_F(ObservingEvening, AStartInsideTheReminderTimeRemindsAtOnce) {
  WriteSettingsFile(CurrentSettings(kEveningSettings));
  Start(LocalMoment(2026, 12, 12, 20, 0, 30), [](HeadlessDevice& d) { EndSession(d, 7 * kHour); });
  const auto evening = Seen(SeenKind::kNotification);
  ASSERT_EQ(evening.size(), 1u);
  const std::size_t at = evening[0].text.rfind(" at ");
  ASSERT_NE(at, std::string::npos) << evening[0].text;
  const int hour = std::stoi(evening[0].text.substr(at + 4, 2));
  const int minute = std::stoi(evening[0].text.substr(at + 7, 2));

  // Ten minutes before that transit's viewing window opens (an hour before the
  // transit): the reminder is the first thing, not a tick later.
  WriteSettingsFile(CurrentSettings(kEveningSettings));
  Start(LocalMoment(2026, 12, 13, hour, minute, 0) - 60 * 60 + 30, [](HeadlessDevice& d) { EndSession(d, 2 * kMinute); });
  const auto late = Seen(SeenKind::kNotification);
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].text, evening[0].text);
  EXPECT_LT(late[0].atMs, 1000);
  EXPECT_NE(late[0].caption.find("in 60 minutes"), std::string::npos) << late[0].caption;
}

TEST_F(ObservingEvening, TheMoonsEventsAreRemindedOfToo) {
  std::string settings = kEveningSettings;
  settings.replace(settings.find("RemindBeforeTransit=1"), 21, "RemindBeforeTransit=0");
  settings.replace(settings.find("IconTitle=~V"), 12, "IconTitle=~E");
  WriteSettingsFile(CurrentSettings(settings + "RemindMoonEvents=1\n"));
  const std::int64_t start = LocalMoment(2026, 12, 12, 18, 0, 30);
  Start(start, [](HeadlessDevice& d) { EndSession(d, 13 * kHour); });

  const auto notes = Seen(SeenKind::kNotification);
  ASSERT_GE(notes.size(), 1u);  // Ganymede's eclipse at dawn, at least
  std::set<std::string> summaries;
  for (const SeenItem& note : notes) {
    EXPECT_TRUE(summaries.insert(note.text).second) << "twice: " << note.text;
    // "Ganymede eclipse begins at 06:07": given 15 minutes (one tick at most later) before.
    const std::size_t at = note.text.rfind(" at ");
    ASSERT_NE(at, std::string::npos) << note.text;
    const int hour = std::stoi(note.text.substr(at + 4, 2)), minute = std::stoi(note.text.substr(at + 7, 2));
    std::int64_t due = LocalMoment(2026, 12, 12, hour, minute);
    if (due < start) due = LocalMoment(2026, 12, 13, hour, minute);
    const std::int64_t noted = start + note.atMs / 1000;
    EXPECT_GE(noted, due - 16 * 60) << note.text;
    EXPECT_LE(noted, due - 14 * 60) << note.text;
  }
  // The title names a moon's event all evening.
  for (const Moment& m : Device().moments) {
    const bool named = m.title.rfind("Io ", 0) == 0 || m.title.rfind("Europa ", 0) == 0 ||
                       m.title.rfind("Ganymede ", 0) == 0 || m.title.rfind("Callisto ", 0) == 0;
    EXPECT_TRUE(named) << m.title;
  }
}

}  // namespace
