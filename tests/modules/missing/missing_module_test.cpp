// Features whose module is missing say so, and the program goes on: this
// program links the features' loaders, as the program does, and no module
// lies beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nova/nova.h"
#include "platform/files/program_folder.h"
#include "platform/headless/terminal_view.h"
#include "platform/modules/feature_module.h"
#include "terminal_screen/terminal_screen.h"

namespace {

TEST(MissingModule, TheTerminalsHelpSaysThatItsReaderIsMissing) {
  TerminalView view;
  EXPECT_FALSE(view.ShowHelp(QUORVALE_HELP_DOCUMENT));
  EXPECT_FALSE(view.HelpShown());
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(view.Message(), "Help: no HTML reader: quorvale-html.so is neither in " + folder + " nor in " +
                                InstalledModuleFolder(folder).string());
}

TEST(MissingModule, TheTerminalScreenIsNoneAndSaysWhy) {
  EXPECT_EQ(OpenTerminalScreen(), nullptr);
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(TerminalScreenProblem(), "quorvale-terminal-screen.so is neither in " + folder + " nor in " +
                                         InstalledModuleFolder(folder).string());
}

TEST(MissingModule, TheSkyIsUnknownAndSaysWhy) {
  EXPECT_TRUE(std::isnan(NovaMeanSiderealTime(2451545.0)));
  EXPECT_TRUE(std::isnan(NovaJupiterEquatorial(2451545.0).rightAscension));
  const std::string folder = ProgramFolder().string();
  EXPECT_EQ(NovaProblem(), "quorvale-nova.so is neither in " + folder + " nor in " + InstalledModuleFolder(folder).string());
  ReleaseModulesAtRest();  // tried again after a rest, and missing still
  EXPECT_TRUE(std::isnan(NovaSunEquatorial(2451545.0).declination));
}

}  // namespace
