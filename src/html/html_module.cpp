// The HTML reader's module: its one exported function hands out its table.
#include "html/html_module.h"

QUORVALE_MODULE_ENTRY const ModuleTableHead* quorvale_html_module() {
  static const HtmlModuleTable table{ModuleHeadFor<HtmlModuleTable>(), &ParseHtml};
  return &table.head;
}
