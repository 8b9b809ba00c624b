/*
 * Draws the tonight scene into the PNG or SVG file named by --png or --svg, and adds to the JSON
 * view where the moons and the spot land in that picture. When both options are given, --png wins.
 * A path naming the settings file is refused, and an encoding failure is reported rather than
 * written. AddPictureJson places each sky offset through the same layout and orientation.
 */
#include "cli/cli_tonight_picture.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tonight_picture/tonight_picture.h"
#include "tonight_view/tonight_layout.h"

namespace {

double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Adding 0.0 turns a rounded -0.0 into 0.0; e.g. Rounded(2.345678, 2) gives 234.5678 → 235 →
  // 2.35.
  return std::round(value * scale) / scale + 0.0;
}

nlohmann::ordered_json PixelJson(const TonightLayout& layout, const SkyOffset& offset, ViewOrientation orientation) {
  const PixelPoint at = EyepiecePixel(layout, offset, orientation);
  nlohmann::ordered_json pixel;
  pixel["x"] = Rounded(at.x, 2);
  pixel["y"] = Rounded(at.y, 2);
  return pixel;
}

std::string ColourText(std::uint32_t rgb) {
  char text[8];
  // Only the low 24 bits are printed; eight bytes hold '#', six hex digits and the terminator.
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

}  // namespace

bool WantsTonightPicture(const CliRequest& request) { return !request.pngFile.empty() || !request.svgFile.empty(); }

OutputOutcome WriteTonightPictureFile(const CliRequest& request, const TonightScene& scene) {
  const bool png = !request.pngFile.empty();
  const std::string option = png ? "--png" : "--svg";
  const std::string& path = png ? request.pngFile : request.svgFile;
  if (NamesSettingsFile(path)) return RefuseSettingsFile(option, "the picture", path);
  std::string bytes;
  if (!EncodeTonightPicture(scene, request.pictureWidth, request.pictureHeight,
                            png ? PictureFormat::kPng : PictureFormat::kSvg, bytes)) {
    return {option + " \"" + path + "\": the picture cannot be drawn", false};
  }
  return WriteCliOutputFile(option, "the picture", path, bytes);
}

void AddPictureJson(nlohmann::ordered_json& view, const TonightScene& scene, int width, int height) {
  const TonightLayout layout = LayOutTonight(scene, width, height);
  // Stops at the shorter of the scene's moons and the JSON's, so any extra entries get no pixel.
  for (std::size_t i = 0; i < scene.view.moons.size() && i < view["moons"].size(); ++i) {
    view["moons"][i]["pixel"] = PixelJson(layout, scene.view.moons[i].place, scene.orientation);
  }
  view["spot"]["pixel"] = PixelJson(layout, scene.view.spot.place, scene.orientation);
  nlohmann::ordered_json picture;
  picture["width"] = width;
  picture["height"] = height;
  picture["centerX"] = layout.centerX;
  picture["centerY"] = layout.centerY;
  picture["pixelsPerRadius"] = Rounded(layout.pixelsPerRadius, 4);
  picture["sky"] = ColourText(kEyepieceSkyColour);
  view["picture"] = std::move(picture);
}
