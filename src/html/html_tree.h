// An HTML document as a plain tree of elements and texts, read as browsers
// read HTML (forgiving unclosed and misnested tags), for the terminal's help
// to set as text.
//
// The reader is libxml2's HTML parser, a module of its own (quorvale-html.so)
// that the program loads the first time help is shown on a terminal; this
// header is all the rest of the program sees of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HtmlNode {
  std::string name;  // an element's name in lower case; empty for a text
  std::string text;  // a text's characters (UTF-8, entities replaced); empty for an element
  std::vector<HtmlNode> children;  // an element's elements and texts, in order

  bool IsText() const { return name.empty(); }
};

// The document's root element (<html>, made up when the text has none);
// nothing when the text is empty or the reader is not at hand. Comments,
// processing instructions and the document type are left out.
std::optional<HtmlNode> ParseHtml(std::string_view html);

// Why the reader is not at hand (its module could not be loaded); empty
// when it is.
std::string HtmlReaderProblem();
