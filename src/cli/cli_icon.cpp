#include "cli/cli_icon.h"

#include "display/snapshot.h"
#include "platform/paint/framebuffer.h"

PictureOutcome WriteIconPicture(const std::string& path, bool restored, int scale) {
  const std::string named = "--png \"" + path + "\": ";
  Framebuffer picture;
  std::string error;
  if (!PaintSnapshot(restored, picture, error)) return {named + error, false};
  std::string bytes;
  if (!EncodeFramebufferPng(picture, scale, bytes)) return {named + "the picture cannot be encoded", false};
  return WritePictureFile("--png", path, bytes);
}
