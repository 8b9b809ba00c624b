#include "cli/cli_run.h"

#include "cli/cli_icon.h"
#include "cli/cli_output.h"
#include "cli/cli_start.h"
#include "cli/cli_transits.h"

namespace {

// Settings and clock for one moment (status, icon); a message when either
// cannot be had.
std::string PrepareMoment(const CliRequest& request) {
  std::string problem = UseSettingsFile(request.settingsFile);
  if (!problem.empty()) return problem;
  if (request.at) {
    problem = StopClockAt(*request.at);
    if (!problem.empty()) return problem;
  } else {
    StopClockNow();
  }
  LoadSettingsForRun(request.grsLongitude);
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
  StopClockNow();
  const CalendarDate first = request.from ? *request.from : ClockDate();
  LoadSettingsForTransitDays(request.grsLongitude);
  const std::vector<TransitDay> days = ComputeTransitDays(first, request.days);
  if (request.json) {
    out << TransitsJson(days).dump(2) << "\n";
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
    case CliCommand::Status:
      return RunStatus(request, out, err);
    case CliCommand::Transits:
      return RunTransits(request, out, err);
    case CliCommand::Icon:
      return RunIcon(request, err);
  }
  return kExitBadInput;
}
