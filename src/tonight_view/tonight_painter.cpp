/*
 * Holds the installed painter and its problem callback as plain function pointers at namespace
 * scope, set by SetTonightPainter and read by the other functions. Paints a scene as the picture
 * first, or the sky colour when no painter is set or it returns false, then the terminal page laid
 * over it as text runs.
 */
#include "tonight_view/tonight_painter.h"

#include <string>
#include <vector>

#include "platform/paint/font.h"
#include "tonight_view/tonight_layout.h"
#include "tonight_view/tonight_page.h"

namespace {

TonightPainter installed = nullptr;
TonightPainterProblem installedProblem = nullptr;

}  // namespace

void SetTonightPainter(TonightPainter painter, TonightPainterProblem problem) {
  installed = painter;
  installedProblem = problem;
}

TonightPainter InstalledTonightPainter() { return installed; }

std::string TonightPainterProblemText() {
  return installed != nullptr && installedProblem != nullptr ? installedProblem() : std::string();
}

void PaintTonightScene(const TonightScene& scene, Framebuffer& pixels) {
  // Earlier text runs are removed before the page's runs are added.
  pixels.ClearTextRuns();
  if (installed == nullptr || !installed(scene, pixels)) pixels.Fill(OpaquePixel(kEyepieceSkyColour));
  const std::vector<std::string> lines =
      TonightPageLines(scene, pixels.Width() / kCharWidth, pixels.Height() / kCharHeight);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    pixels.AddTextRun(TextRun{0, static_cast<int>(i) * kCharHeight, static_cast<int>(lines[i].size()) * kCharWidth,
                              kCharHeight, lines[i]});
  }
}
