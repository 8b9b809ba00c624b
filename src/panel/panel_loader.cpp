// The panel item as the program has it: its module (GIO, libdbusmenu),
// loaded when a window is first wanted in the panel. When the module cannot
// be loaded the item is one that no panel shows, and its first Dispatch
// says why, as an item says that no panel answers: the icon stays on the
// desktop.
#include "panel/panel_module.h"

namespace {

const LoadedModule<PanelModuleTable>& Module() {
  return ModuleOnFirstUse<PanelModuleTable>(kPanelModuleFile, kPanelModuleEntry);
}

class UnloadedPanelItem final : public PanelItem {
 public:
  UnloadedPanelItem(PanelItemOwner& owner, std::string problem) : owner_(owner), problem_(std::move(problem)) {}

  void SetTitle(std::string_view) override {}
  void SetPicture(const PanelPicture&) override {}
  void SetMenu(const std::vector<PanelMenuEntry>&) override {}
  PanelHostState State() const override { return PanelHostState::kNoPanel; }
  void Dispatch() override {
    if (told_) return;
    told_ = true;
    owner_.PanelHostChanged(PanelHostState::kNoPanel, problem_);
  }
  PanelWait Wait() override { return PanelWait{{}, told_ ? -1 : 0}; }

 private:
  PanelItemOwner& owner_;
  std::string problem_;
  bool told_ = false;
};

}  // namespace

std::unique_ptr<PanelItem> CreatePanelItem(PanelItemOwner& owner, std::string_view id, std::string_view name) {
  const LoadedModule<PanelModuleTable>& module = Module();
  if (module.table == nullptr) return std::make_unique<UnloadedPanelItem>(owner, module.problem);
  return module.table->create(owner, id, name);
}
