// Features whose module is missing say so, and the program goes on: this
// program links the features' loaders, as the program does, and no module
// lies beside it.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
