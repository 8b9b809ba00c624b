// Names of the moons and of their events.
#include "moons/moon_events.h"

namespace {

// Three texts for each event kind: a key, the phrase for a listing, and the name that a begin and
// end pair share.
struct KindTexts {
  const char* key;
  const char* phrase;
  const char* shortName;
};

// In the order of MoonEventKind.
const KindTexts kKindTexts[] = {
    {"transit-begins", "transit begins", "transit"},
    {"transit-ends", "transit ends", "transit"},
    {"shadow-begins", "shadow transit begins", "shadow"},
    {"shadow-ends", "shadow transit ends", "shadow"},
    {"occultation-begins", "occultation begins", "occultation"},
    {"occultation-ends", "occultation ends", "occultation"},
    {"eclipse-begins", "eclipse begins", "eclipse"},
    {"eclipse-ends", "eclipse ends", "eclipse"},
};

// Indexes by the enumerator's value, so kKindTexts must list every kind in MoonEventKind's order.
const KindTexts& TextsOf(MoonEventKind kind) { return kKindTexts[static_cast<int>(kind)]; }

}  // namespace

const char* MoonName(int moon) {
  static const char* const kNames[] = {"Io", "Europa", "Ganymede", "Callisto"};
  // Moons are numbered 1 to 4; any other number gives an empty name instead of an out-of-range
  // read.
  return moon >= 1 && moon <= 4 ? kNames[moon - 1] : "";
}

const char* MoonEventKey(MoonEventKind kind) { return TextsOf(kind).key; }
const char* MoonEventPhrase(MoonEventKind kind) { return TextsOf(kind).phrase; }
const char* MoonEventShortName(MoonEventKind kind) { return TextsOf(kind).shortName; }

// Each beginning sits at an even index of kKindTexts with its end right after it, for example
// shadow-begins at 2.
bool IsBeginning(MoonEventKind kind) { return static_cast<int>(kind) % 2 == 0; }
