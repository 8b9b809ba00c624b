// The table of functions the HTML reader's module hands the program.
#pragma once

#include "html/html_tree.h"
#include "platform/modules/feature_module.h"

struct HtmlModuleTable {
  ModuleTableHead head;
  std::optional<HtmlNode> (*parseHtml)(std::string_view html);
};

constexpr const char* kHtmlModuleFile = "quorvale-html.so";
constexpr const char* kHtmlModuleEntry = "quorvale_html_module";
