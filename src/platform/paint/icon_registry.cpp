#include <string>
#include <unordered_map>

#include "platform/paint/icon_image.h"

namespace {
std::unordered_map<std::string, const IconImage*>& Registry() {
  static std::unordered_map<std::string, const IconImage*> icons;
  return icons;
}
}  // namespace

void AddIconResource(std::string_view name, const IconImage* image) {
  Registry()[std::string(name)] = image;
}

const IconImage* FindIconResource(std::string_view name) {
  const auto found = Registry().find(std::string(name));
  return found == Registry().end() ? nullptr : found->second;
}
