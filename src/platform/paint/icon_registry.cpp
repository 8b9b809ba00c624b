/*
 * Maps icon names to either a ready image or a reader that is called on the first find.
 * Registering a name again replaces the earlier entry.
 */
#include <string>
#include <unordered_map>

#include "platform/paint/icon_image.h"

namespace {

struct RegisteredIcon {
  const IconImage* image = nullptr;
  IconReader read = nullptr;  // asked once, on the first find
  std::size_t index = 0;
};

std::unordered_map<std::string, RegisteredIcon>& Registry() {
  static std::unordered_map<std::string, RegisteredIcon> icons;
  return icons;
}

}  // namespace

void AddIconResource(std::string_view name, const IconImage* image) {
  // operator[] replaces any earlier registration of the same name.
  Registry()[std::string(name)] = RegisteredIcon{image, nullptr, 0};
}

void AddIconResource(std::string_view name, IconReader read, std::size_t index) {
  Registry()[std::string(name)] = RegisteredIcon{nullptr, read, index};
}

const IconImage* FindIconResource(std::string_view name) {
  const auto found = Registry().find(std::string(name));
  if (found == Registry().end()) return nullptr;
  RegisteredIcon& icon = found->second;
  if (icon.read != nullptr) {
    // The reader is dropped even when it returns nullptr, so an icon that cannot be read is never
    // read again and stays not found.
    icon.image = icon.read(icon.index);
    icon.read = nullptr;
  }
  return icon.image;
}
