// The compiled-in icons and their registration by name.
#include <array>
#include <cstddef>

#include "resources/icons.h"

// clang-format off
#include "resources/icons/quorvale_icon.xpm"
#include "resources/icons/jup_bottom.xpm"
#include "resources/icons/spot01.xpm"
#include "resources/icons/spot02.xpm"
#include "resources/icons/spot03.xpm"
#include "resources/icons/spot04.xpm"
#include "resources/icons/spot05.xpm"
#include "resources/icons/spot06.xpm"
#include "resources/icons/spot07.xpm"
#include "resources/icons/spot08.xpm"
#include "resources/icons/spot09.xpm"
#include "resources/icons/spot10.xpm"
#include "resources/icons/spot11.xpm"
#include "resources/icons/spot12.xpm"
#include "resources/icons/spot13.xpm"
#include "resources/icons/spot14.xpm"
#include "resources/icons/spot15.xpm"
#include "resources/icons/spot16.xpm"
// clang-format on

namespace {

constexpr int kIconCount = 18;

const std::array<IconResourceSource, kIconCount> kSources = {{
    {"QUORVALE_ICON", quorvale_icon_xpm},
    {"JUP_BOTTOM", jup_bottom_xpm},
    {"SPOT01", spot01_xpm},
    {"SPOT02", spot02_xpm},
    {"SPOT03", spot03_xpm},
    {"SPOT04", spot04_xpm},
    {"SPOT05", spot05_xpm},
    {"SPOT06", spot06_xpm},
    {"SPOT07", spot07_xpm},
    {"SPOT08", spot08_xpm},
    {"SPOT09", spot09_xpm},
    {"SPOT10", spot10_xpm},
    {"SPOT11", spot11_xpm},
    {"SPOT12", spot12_xpm},
    {"SPOT13", spot13_xpm},
    {"SPOT14", spot14_xpm},
    {"SPOT15", spot15_xpm},
    {"SPOT16", spot16_xpm},
}};

// Each read when it is first drawn and kept for the program's life: the
// registry hands out pointers to them. The pages of icons never drawn are
// never touched, so they take no memory.
std::array<IconImage, kIconCount> Icons;

const IconImage* ReadIcon(std::size_t index) {
  if (index >= kSources.size()) return nullptr;
  return ReadXpmIcon(kSources[index].xpm, Icons[index]) == nullptr ? &Icons[index] : nullptr;
}

}  // namespace

std::span<const IconResourceSource> IconResourceSources() { return kSources; }

void RegisterIconResources() {
  for (std::size_t i = 0; i < kSources.size(); ++i) AddIconResource(kSources[i].name, &ReadIcon, i);
}
