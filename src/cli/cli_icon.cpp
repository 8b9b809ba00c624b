/*
 * Writes the icon, or the restored status page, as a PNG. It refuses a path naming the settings
 * file before painting, then paints the snapshot and encodes it enlarged by scale. Failures come
 * back prefixed with the option and the quoted path.
 */
#include "cli/cli_icon.h"

#include "display/snapshot.h"
#include "platform/paint/framebuffer.h"

namespace {

constexpr const char* kOption = "--png";
constexpr const char* kWhat = "the picture";

}  // namespace

PictureOutcome WriteIconPicture(const std::string& path, bool restored, int scale) {
  // Refused before anything is painted.
  if (NamesSettingsFile(path)) return RefuseSettingsFile(kOption, kWhat, path);
  const std::string named = std::string(kOption) + " \"" + path + "\": ";
  Framebuffer picture;
  std::string error;
  if (!PaintSnapshot(restored, picture, error)) return {named + error, false};
  std::string bytes;
  if (!EncodeFramebufferPng(picture, scale, bytes)) return {named + "the picture cannot be encoded", false};
  return WriteCliOutputFile(kOption, kWhat, path, bytes);
}
