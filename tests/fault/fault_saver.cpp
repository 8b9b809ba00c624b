// Saves the settings over and over, alternating two contents, until it is
// killed: fault_saver <folder> [count]. With a count it saves that many times
// (ending with the first contents) and exits 0. After its first save it
// writes one byte to standard output, so that a test can wait for it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fault/saver_contents.h"
#include "settings/settings_path.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fault_saver <folder> [count]\n");
    return 2;
  }
  SettingsPath = std::string(argv[1]) + "/QUORVALE.INI";
  const long count = argc > 2 ? std::atol(argv[2]) : -1;
  for (long i = 0; count < 0 || i < count; ++i) {
    // Saving B first: a count of 2 ends with A, as does every even count.
    if (i % 2 == 0) UseContentsB(); else UseContentsA();
    if (SaveSettings() != 0) {
      std::perror("SaveSettings");
      return 1;
    }
    if (i == 0 && write(STDOUT_FILENO, "s", 1) != 1) return 1;
  }
  return 0;
}
