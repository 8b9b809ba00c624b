// The settings record, its derived values, and the two derivations that do
// not touch the file.
#include "settings/settings.h"

#include "time/local_clock.h"

SettingsRecord Settings;

FixedText<50> TimeZoneLabel;
FixedText<12> BackgroundName;
std::int16_t UpdateIntervalSeconds = 0;
std::int16_t IconTitleIsTemplate = 0;
FixedText<60> WindowTitle;
ValueAsRead IconXPosAsRead;
ValueAsRead IconYPosAsRead;

const char* const BackgroundNames[kBackgroundCount] = {"Black", "Transparent", "White",
                                                       "Dark Gray", "Gray", "Light Gray"};

void ApplyIconTitle() {
  IconTitleIsTemplate = Settings.IconTitle.View().find('~') != std::string_view::npos ? 1 : 0;
  if (!IconTitleIsTemplate) WindowTitle.Assign(Settings.IconTitle.View());
}

void DeriveUpdateInterval() {
  // Each test overrides the one before; with no flag set the period stays.
  if (Settings.Radio1) UpdateIntervalSeconds = 60;
  if (Settings.Radio2) UpdateIntervalSeconds = 1;
  if (Settings.Radio3) UpdateIntervalSeconds = 5;
  if (Settings.Radio4) UpdateIntervalSeconds = 10;
}

std::uint32_t TimerPeriodMs(int seconds) {
  constexpr std::uint32_t kDefaultPeriodMs = 60 * 1000;
  if (seconds <= 0) return kDefaultPeriodMs;
  return static_cast<std::uint32_t>(seconds) * 1000u;
}

void ResetSettingsRecord() {
  Settings = SettingsRecord{};
  TimeZoneLabel.Clear();
  BackgroundName.Clear();
  UpdateIntervalSeconds = 0;
  IconTitleIsTemplate = 0;
  WindowTitle.Clear();
  ForgetZoneDecision();  // the zone offset is derived from the settings too
  IconXPosAsRead = ValueAsRead{};
  IconYPosAsRead = ValueAsRead{};
}
