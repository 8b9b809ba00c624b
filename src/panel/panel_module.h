// The table of functions the panel item's module hands the program.
#pragma once

#include "panel/panel_item.h"
#include "platform/modules/feature_module.h"

struct PanelModuleTable {
  ModuleTableHead head;
  std::unique_ptr<PanelItem> (*create)(PanelItemOwner& owner, std::string_view id, std::string_view name);
};

constexpr const char* kPanelModuleFile = "quorvale-panel.so";
constexpr const char* kPanelModuleEntry = "quorvale_panel_module";
