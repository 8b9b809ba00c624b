// Icons: loaded from the program's resources by name, drawn with their mask.
#include <unordered_map>

#include "platform/paint/icon_image.h"
#include "platform/paint/paint.h"
#include "platform/paint/paint_state.h"

namespace {

// Loaded icons by handle; the pointers come from FindIconResource and are not freed here, and next
// starts at 1 and never goes back.
struct IconTable {
  std::unordered_map<IconHandle, const IconImage*> images;
  IconHandle next = 1;
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

}  // namespace

// There is one program, so every instance handle names its resources.
IconHandle LoadIcon(InstanceHandle instance, std::string_view name) {
  static_cast<void>(instance);
  const IconImage* image = FindIconResource(name);
  // An unknown name uses up no handle.
  if (image == nullptr) return kNoIcon;
  IconTable& table = Icons();
  // Loading the same resource again returns the handle it already has, so each image gets exactly
  // one handle.
  for (const auto& [handle, loaded] : table.images) {
    if (loaded == image) return handle;
  }
  const IconHandle handle = table.next++;
  table.images[handle] = image;
  return handle;
}

bool DrawIcon(DeviceContext dc, int x, int y, IconHandle icon) {
  const DcRecord* record = FindDc(dc);
  const auto found = Icons().images.find(icon);
  if (record == nullptr || found == Icons().images.end()) return false;
  Framebuffer* buffer = DcTarget(*record);
  if (buffer == nullptr) return false;
  const IconImage& image = *found->second;
  for (int row = 0; row < IconImage::kSize; ++row) {
    for (int column = 0; column < IconImage::kSize; ++column) {
      const auto index = static_cast<std::size_t>(row * IconImage::kSize + column);
      // Masked pixels are skipped, leaving what the buffer held there.
      if (image.transparent[index]) continue;
      // Computed in long long so that x + column cannot overflow int; pixels outside the buffer
      // are dropped one by one, so an icon partly off the edge still draws its visible part.
      const long long px = static_cast<long long>(x) + column;
      const long long py = static_cast<long long>(y) + row;
      if (px < 0 || py < 0 || px >= buffer->Width() || py >= buffer->Height()) continue;
      buffer->SetPixel(static_cast<int>(px), static_cast<int>(py), OpaquePixel(image.rgb[index]));
    }
  }
  return true;
}
