// The HTML reader as the program has it: its module, loaded on first use.
#include "html/html_module.h"

namespace {

const LoadedModule<HtmlModuleTable>& Module() {
  return ModuleOnFirstUse<HtmlModuleTable>(kHtmlModuleFile, kHtmlModuleEntry);
}

}  // namespace

std::optional<HtmlNode> ParseHtml(std::string_view html) {
  const LoadedModule<HtmlModuleTable>& module = Module();
  if (module.table == nullptr) return std::nullopt;
  return module.table->parseHtml(html);
}

std::string HtmlReaderProblem() { return Module().problem; }
