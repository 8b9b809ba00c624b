// The Tonight picture as the program has it: its module (cairo, pixman,
// fontconfig, freetype), loaded when the Tonight window is first opened.
#include "tonight_picture/tonight_picture_module.h"

namespace {

const LoadedModule<TonightPictureModuleTable>& Module() {
  return ModuleOnFirstUse<TonightPictureModuleTable>(kTonightPictureModuleFile, kTonightPictureModuleEntry);
}

}  // namespace

bool PaintTonightPicture(const TonightScene& scene, Framebuffer& pixels) {
  const LoadedModule<TonightPictureModuleTable>& module = Module();
  return module.table != nullptr && module.table->paint(scene, pixels);
}

bool EncodeTonightPicture(const TonightScene& scene, int width, int height, PictureFormat format,
                          std::string& bytes) {
  const LoadedModule<TonightPictureModuleTable>& module = Module();
  return module.table != nullptr && module.table->encode(scene, width, height, format, bytes);
}

std::string TonightPictureProblem() { return Module().problem; }
