// Loading the settings from the largest file the program reads (1 MiB of
// short lines, the program's keys among them), and the time of one key
// lookup in the parsed table.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/clock.h"
#include "platform/files/file_io.h"
#include "platform/files/profile.h"
#include "settings/settings.h"
#include "settings/settings_path.h"

namespace {

// The program's own keys, then short "key=value" lines up to exactly 1 MiB,
// all in [Quorvale] so that every one of them is indexed.
std::string LargestSettingsText() {
  std::string text =
      "[Quorvale]\nVersionMajor=3\nVersionMinor=7\nIconTitle=~N\nTimeZoneSelection=5\nGRSLongitude=35\n"
      "Radio1=1\nSaveIconPos=1\nIconXPos=100\nIconYPos=200\n";
  for (long n = 0; text.size() < kLargestReadableFile - 64; ++n) text += "k" + std::to_string(n) + "=1\n";
  text += "[GaliSat]\nIo_Red=12\n";
  text.resize(kLargestReadableFile, ';');
  return text;
}

class SettingsFolder {
 public:
  SettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    SettingsPath = folder_ + "/QUORVALE.INI";
    std::ofstream(SettingsPath, std::ios::binary) << LargestSettingsText();
  }
  ~SettingsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

void BM_LoadSettingsFromOneMiB(benchmark::State& state) {
  setenv("TZ", "UTC0", 1);
  tzset();
  UseVirtualClock(774374400);  // 1994-07-16 16:00:00 UTC
  const SettingsFolder folder;
  for (auto _ : state) {
    LoadSettings();
    benchmark::DoNotOptimize(Settings.GaliSat.Io_Red);
  }
  if (Settings.GaliSat.Io_Red != 12) state.SkipWithError("the file was not read");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kLargestReadableFile));
  UseSystemClock();
}
BENCHMARK(BM_LoadSettingsFromOneMiB)->Unit(benchmark::kMillisecond);

// One key read from the file itself, as a private-profile read outside
// LoadSettings does (the file read and scanned for that key).
void ReadKeyFromTheFile(benchmark::State& state, const char* key) {
  const SettingsFolder folder;
  char value[10];
  for (auto _ : state) {
    GetPrivateProfileString("Quorvale", key, "35", value, sizeof value, SettingsPath);
    benchmark::DoNotOptimize(value);
  }
}

// A key near the file's top.
void BM_ReadOneKeyFromTheFile(benchmark::State& state) { ReadKeyFromTheFile(state, "GRSLongitude"); }
BENCHMARK(BM_ReadOneKeyFromTheFile)->Unit(benchmark::kMillisecond);

// The worst case: a key the file does not have, so that the whole file is
// read and scanned to its end.
void BM_ReadMissingKeyFromTheFile(benchmark::State& state) { ReadKeyFromTheFile(state, "NoSuchKey"); }
BENCHMARK(BM_ReadMissingKeyFromTheFile)->Unit(benchmark::kMillisecond);

// Argument 0: a key that is there (among some 100 000); 1: one that is not.
void BM_KeyLookup(benchmark::State& state) {
  ProfileDocument table;
  table.Parse(LargestSettingsText());
  const char* key = state.range(0) == 0 ? "GRSLongitude" : "NoSuchKey";
  for (auto _ : state) benchmark::DoNotOptimize(table.Get("Quorvale", key));
  state.SetLabel(state.range(0) == 0 ? "present" : "missing");
}
BENCHMARK(BM_KeyLookup)->Arg(0)->Arg(1);

}  // namespace
