#include "cli/cli_icon.h"

#include "display/snapshot.h"

std::string WriteIconPicture(const std::string& path, bool restored, int scale) {
  std::string error;
  if (!WriteSnapshotPng(path, restored, scale, error)) return "--png \"" + path + "\": " + error;
  return {};
}
