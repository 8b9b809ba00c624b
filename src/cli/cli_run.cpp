/*
 * Dispatches one parsed CliRequest to the code for its command and maps the outcome to an exit
 * status. Status and icon share PrepareMoment, which picks the settings file, stops the clock at
 * --at or now, loads settings with the run's overrides, and refreshes as start-up does. Transits
 * follows a shorter sequence without a refresh. Problems found here are written to err as one line
 * and return kExitBadInput.
 */
#include "cli/cli_run.h"

#include "cli/cli_autostart.h"
#include "cli/cli_calendar.h"
#include "cli/cli_events.h"
#include "cli/cli_grs.h"
#include "cli/cli_icon.h"
#include "cli/cli_site.h"
#include "cli/cli_output.h"
#include "cli/cli_start.h"
#include "cli/cli_tonight.h"
#include "cli/cli_transits.h"
#include "observing/observing_site.h"
#include "quorvale_version.h"
#include "settings/settings.h"

// The settings file records the release that wrote it.
static_assert(kVersionMajor == kQuorvaleVersionMajor && kVersionMinor == kQuorvaleVersionMinor,
              "the version written to QUORVALE.INI is the release's version");

namespace {

// Settings and clock for one moment (status, icon); a message when either
// cannot be had.
std::string PrepareMoment(const CliRequest& request) {
  // The settings file is chosen first because every later step reads it.
  std::string problem = UseSettingsFile(request.settingsFile);
  if (!problem.empty()) return problem;
  // The clock is stopped before the settings are loaded, because loading decides the zone offset
  // for the clock's moment.
  if (request.at) {
    problem = StopClockAt(*request.at);
    if (!problem.empty()) return problem;
  } else {
    StopClockNow();
  }
  LoadSettingsForRun(request.grs, request.site);
  // Must follow the loading so the refresh sees the overrides.
  RefreshLikeStartUp();
  return {};
}

int RunStatus(const CliRequest& request, std::ostream& out, std::ostream& err) {
  const std::string problem = PrepareMoment(request);
  if (!problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  if (request.json) {
    out << StatusJson().dump(2) << "\n";
  } else {
    out << StatusText();
  }
  return kExitDone;
}

int RunTransits(const CliRequest& request, std::ostream& out, std::ostream& err) {
  const std::string problem = UseSettingsFile(request.settingsFile);
  if (!problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  // Transits always start from the present clock; request.at is not used here.
  StopClockNow();
  const CalendarDate first = request.from ? *request.from : ClockDate();
  LoadSettingsForRun(request.grs, request.site);
  // This check follows the loading because the site comes from --site or from the settings.
  if (request.observableOnly && !SiteInUse().site) {
    err << "transits --observable needs a site: give --site LAT,LON, or set one in Quorvale's Observing Site "
           "dialog (" << ReaderLine(SiteInUse().note) << ")\n";
    return kExitBadInput;
  }
  std::vector<TransitDay> days = ComputeTransitDays(first, request.days);
  // Filtering happens after computing the whole span, so request.days still names the span in the
  // empty-list message.
  if (request.observableOnly) days = ObservableOnly(days);
  if (request.json) {
    out << TransitsJson(days).dump(2) << "\n";
  } else if (days.empty()) {
    out << NothingListedText(request.observableOnly ? "observable transit" : "transit", first, request.days);
  } else {
    out << TransitsText(days);
  }
  return kExitDone;
}

int RunIcon(const CliRequest& request, std::ostream& err) {
  const std::string problem = PrepareMoment(request);
  if (!problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  const PictureOutcome picture = WriteIconPicture(request.pngFile, request.restored, request.scale);
  if (!picture.message.empty()) {
    err << picture.message << "\n";
    // A refused target is bad input; any other write problem is a failure.
    return picture.refused ? kExitBadInput : kExitFailed;
  }
  return kExitDone;
}

}  // namespace

int RunCliRequest(const CliRequest& request, std::ostream& out, std::ostream& err) {
  switch (request.command) {
    case CliCommand::Help:
      out << UsageText();
      return kExitDone;
    case CliCommand::Version:
      out << "quorvale-cli " << kQuorvaleVersionText << "\n";
      return kExitDone;
    case CliCommand::Autostart:
      // Any nonzero result from RunAutostart becomes kExitFailed.
      return RunAutostart(request.autostart, out, err) == 0 ? kExitDone : kExitFailed;
    case CliCommand::Status:
      return RunStatus(request, out, err);
    case CliCommand::Transits:
      return RunTransits(request, out, err);
    case CliCommand::Grs:
      return RunGrs(request, out, err);
    case CliCommand::Site:
      return RunSite(request, out, err);
    case CliCommand::Events:
      return RunEvents(request, out, err);
    case CliCommand::Calendar:
      return RunCalendar(request, out, err);
    case CliCommand::Icon:
      return RunIcon(request, err);
    case CliCommand::Tonight:
      return RunTonight(request, out, err);
  }
  // Reached only when the command holds a value outside the listed enumerators.
  return kExitBadInput;
}
