/*
 * Prints the site that quorvale-cli site would use and where it comes from. The settings are
 * loaded without the run overrides, and ForgetSiteForRun clears any run-only site, so only the
 * settings file or the computer's time zone decides.
 */
#include "cli/cli_site.h"

#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_start.h"
#include "observing/observing_site.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "text/visible_controls.h"
#include "time/zone_name.h"

int RunSite(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (const std::string problem = UseSettingsFile(request.settingsFile); !problem.empty()) {
    err << problem << "\n";
    return kExitBadInput;
  }
  StopClockNow();
  LoadSettings();
  // Reports the settings values that were refused.
  ReportRefusedSettings();
  ForgetSiteForRun();
  const ObservingSite site = SiteInUse();
  // Having no site is not an error: the note and the ways to set a site are printed and the exit
  // is kExitDone.
  if (!site.site) {
    out << "No site: " << ReaderLine(site.note) << "\n"
        << "Set one in Quorvale's Observing Site dialog, or SiteLatitude and SiteLongitude in "
        << ShowControls(SettingsPath) << "\n";
    return kExitDone;
  }
  out << "Site: " << ReaderLine(DescribeSiteInUse(site)) << "\n"
      << "latitude " << FormatDegreesText(site.site->latitude) << ", longitude "
      << FormatDegreesText(site.site->longitude) << " (decimal degrees, north and east positive)\n";
  // A site not taken from the settings is the one derived from the computer's time zone.
  if (site.fromSettings) {
    out << "from the settings file " << ShowControls(SettingsPath) << "\n";
  } else {
    out << "from the computer's time zone " << ComputerZoneName(SystemZoneSources())
        << " (the system's zone table); set another in the Observing Site dialog\n";
  }
  return kExitDone;
}
