// The message loop paints what a refresh computed before the program waits
// for the next message, so the picture never lags behind the title.
#include "shell/shell_fixture.h"

namespace {

class MessageLoop : public ShellScenario {};

TEST_F(MessageLoop, EveryRefreshIsOnTheScreenBeforeTheProgramWaits) {
  // The one-second animation changes the picture at every tick; the restored
  // page's clock line changes every five seconds while the title stays.
  WriteSettingsFile(CurrentSettings("Radio1=0\nRadio2=1\n"));
  checkPictures_ = true;
  Start(LocalMoment(1994, 7, 16, 12), [](HeadlessDevice& d) {
    DoubleClickIcon(d, 20 * kSecond);
    EndSession(d, 45 * kSecond);
  });
  EXPECT_GE(Device().pictureChecks, 20 + 5);
  EXPECT_EQ(Device().stalePictures, 0);
  EXPECT_FALSE(Device().moments.back().iconic);
}

}  // namespace
