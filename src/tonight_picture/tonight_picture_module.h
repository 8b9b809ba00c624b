// The table of functions the Tonight picture's module hands the program.
#pragma once

#include "platform/modules/feature_module.h"
#include "tonight_picture/tonight_picture.h"

struct TonightPictureModuleTable {
  ModuleTableHead head;
  bool (*paint)(const TonightScene& scene, Framebuffer& pixels);
  bool (*encode)(const TonightScene& scene, int width, int height, PictureFormat format, std::string& bytes);
};

constexpr const char* kTonightPictureModuleFile = "quorvale-tonight-picture.so";
constexpr const char* kTonightPictureModuleEntry = "quorvale_tonight_picture_module";
