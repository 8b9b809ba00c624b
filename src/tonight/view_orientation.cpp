/*
 * Maps sky offsets onto the picture for the three eyepiece orientations and converts orientations
 * to and from their setting words, through one shared word table.
 */
#include "tonight/view_orientation.h"

#include <cctype>

#include "settings/settings.h"

namespace {

struct OrientationWord {
  ViewOrientation orientation;
  const char* word;
};

// The first entry is the fallback word for an orientation not listed.
constexpr OrientationWord kWords[] = {
    {ViewOrientation::kNorthUp, "north-up"},
    {ViewOrientation::kSouthUp, "south-up"},
    {ViewOrientation::kMirrored, "mirrored"},
};

bool SameLetters(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes of 0x80 and above are rejected before tolower, so only ASCII letters fold; the table
    // words must be lowercase to match.
    if (c >= 0x80 || std::tolower(c) != word[i]) return false;
  }
  return true;
}

}  // namespace

PictureOffset OrientOffset(const SkyOffset& offset, ViewOrientation orientation) {
  switch (orientation) {
    case ViewOrientation::kSouthUp: return {offset.east, -offset.north};
    case ViewOrientation::kMirrored: return {offset.east, offset.north};
    case ViewOrientation::kNorthUp: break;
  }
  // North up puts east on the left, so east becomes negative right.
  return {-offset.east, offset.north};
}

const char* ViewOrientationWord(ViewOrientation orientation) {
  for (const OrientationWord& w : kWords) {
    if (w.orientation == orientation) return w.word;
  }
  return kWords[0].word;
}

std::optional<ViewOrientation> ReadViewOrientation(std::string_view word) {
  for (const OrientationWord& w : kWords) {
    if (SameLetters(word, w.word)) return w.orientation;
  }
  return std::nullopt;
}

ViewOrientation ViewOrientationInUse() {
  // An empty or unrecognised setting falls back to north up.
  return ReadViewOrientation(Settings.ViewOrientation.View()).value_or(ViewOrientation::kNorthUp);
}
