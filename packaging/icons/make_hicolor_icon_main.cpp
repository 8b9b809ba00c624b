// make_hicolor_icon SIZE FILE.png: writes the program's icon at SIZE x SIZE
// pixels for the icon theme. A build tool: the installed icons come from it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "icons/hicolor_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_hicolor_icon SIZE FILE.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || size < 1 || size > 1024) {
    std::fprintf(stderr, "make_hicolor_icon: size \"%s\": expected 1 to 1024 pixels\n", argv[1]);
    return 2;
  }
  const std::string problem = WriteHicolorIcon(static_cast<int>(size), argv[2]);
  if (!problem.empty()) {
    std::fprintf(stderr, "make_hicolor_icon: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
