// The HTML reader: libxml2's HTML parser (Debian libxml2-dev), its tree
// copied into plain nodes.
#include "html/html_tree.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>

namespace {

// Copies an element and, recursively, its element and text children in order; any other kind of
// node is dropped, as are texts without content.
HtmlNode CopyElement(const xmlNode* element) {
  HtmlNode node;
  node.name = reinterpret_cast<const char*>(element->name);
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE && child->content != nullptr) {
      HtmlNode text;
      text.text = reinterpret_cast<const char*>(child->content);
      node.children.push_back(std::move(text));
    } else if (child->type == XML_ELEMENT_NODE && child->name != nullptr) {
      node.children.push_back(CopyElement(child));
    }
  }
  return node;
}

}  // namespace

std::optional<HtmlNode> ParseHtml(std::string_view html) {
  // Empty text gives nothing, and text longer than INT_MAX is refused because htmlReadMemory takes
  // an int length.
  if (html.empty() || html.size() > INT_MAX) return std::nullopt;
  // Quiet, offline, and without blank-only text nodes.
  const int options = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS;
  htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options);
  if (document == nullptr) return std::nullopt;
  std::optional<HtmlNode> root;
  if (const xmlNode* element = xmlDocGetRootElement(document); element != nullptr && element->name != nullptr) {
    root = CopyElement(element);
  }
  // Freed only after the copy, because the copied names and texts are read from its nodes.
  xmlFreeDoc(document);
  return root;
}

std::string HtmlReaderProblem() { return {}; }
