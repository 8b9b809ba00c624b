// Dialog templates laid out in character cells: the program's own fit an
// 80 x 30 terminal with their frame and the key line, no two controls share
// a cell, and the rules for texts that need more room than their box.
#include "platform/headless/terminal_dialog_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/terminal_canvas.h"
#include "resources/dialog_templates.h"

namespace {

std::vector<std::u32string> TemplateTexts(const DialogTemplate& dialogTemplate) {
  std::vector<std::u32string> texts;
  for (const DialogControl& control : dialogTemplate.controls) texts.push_back(DecodeCp1252(control.text));
  return texts;
}

struct TemplateCase {
  const char* name;
  const DialogTemplate* dialogTemplate;
  friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }
};

std::string TemplateName(const ::testing::TestParamInfo<TemplateCase>& param) { return param.param.name; }

class ProgramTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ProgramTemplate, FitsAnEightyByThirtyTerminal) {
  // (With room to spare the view frames it and keeps a row for the key
  // line; without, it scrolls to the focused control.)
  const DialogGrid grid = LayOutDialog(*GetParam().dialogTemplate, TemplateTexts(*GetParam().dialogTemplate));
  EXPECT_LE(grid.cols, 80);
  EXPECT_LE(grid.rows, 30);
  for (const GridPlace& place : grid.places) {
    EXPECT_GE(place.row, 0);
    EXPECT_GE(place.col, 0);
    EXPECT_LE(place.row + place.height, grid.rows);
    EXPECT_LE(place.col + place.width, grid.cols);
  }
}

TEST_P(ProgramTemplate, NoTwoOneLineControlsShareACell) {
  const DialogTemplate& dialogTemplate = *GetParam().dialogTemplate;
  const DialogGrid grid = LayOutDialog(dialogTemplate, TemplateTexts(dialogTemplate));
  std::set<std::pair<int, int>> taken;
  for (std::size_t i = 0; i < grid.places.size(); ++i) {
    const GridPlace& place = grid.places[i];
    if (!IsOneLineControl(dialogTemplate.controls[i], place)) continue;
    for (int col = place.col; col < place.col + place.width; ++col) {
      EXPECT_TRUE(taken.insert({place.row, col}).second)
          << "control " << i << " (" << std::string(dialogTemplate.controls[i].text) << ") at row " << place.row
          << ", column " << col;
    }
  }
}

TEST_P(ProgramTemplate, EveryTextHasTheCellsItNeeds) {
  const DialogTemplate& dialogTemplate = *GetParam().dialogTemplate;
  const std::vector<std::u32string> texts = TemplateTexts(dialogTemplate);
  const DialogGrid grid = LayOutDialog(dialogTemplate, texts);
  for (std::size_t i = 0; i < grid.places.size(); ++i) {
    EXPECT_GE(grid.places[i].width * grid.places[i].height, NeededWidth(dialogTemplate.controls[i], texts[i]))
        << std::string(dialogTemplate.controls[i].text);
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, ProgramTemplate,
                         ::testing::Values(TemplateCase{"AboutBox", &AboutBoxTemplate},
                                           TemplateCase{"GaliSat", &GaliSatTemplate}),
                         TemplateName);

// Controls of a small template of the test's own: (id, kind, text, x, y, cx, cy).
constexpr std::uint32_t kStop = kTabStop;
constexpr DialogControl kFlowControls[] = {
    // A label wider than its box, and the list the template puts beside it.
    {kFixedItem, ControlKind::kStaticText, "Great Red Spot Longitude:", 4, 8, 86, 9, 0, ""},
    {1, ControlKind::kComboDropDownList, "", 80, 7, 21, 40, kStop, ""},
    // Radios closer together than their marks allow.
    {2, ControlKind::kRadioButton, "Real-Time", 0, 24, 40, 8, kGroupStart | kAutomatic, ""},
    {3, ControlKind::kRadioButton, "10s", 44, 24, 20, 8, kAutomatic, ""},
    // A label and an edit a template centres on each other.
    {kFixedItem, ControlKind::kStaticText, "Green:", 0, 49, 24, 8, 0, ""},
    {4, ControlKind::kEdit, "", 28, 47, 18, 12, kBorder | kStop, ""},
    // A text two lines tall.
    {kFixedItem, ControlKind::kStaticText, "one two three four", 0, 64, 40, 16, 0, ""},
    // Two captioned frames two units apart.
    {kFixedItem, ControlKind::kGroupFrame, "Upper", 100, 0, 60, 22, 0, ""},
    {5, ControlKind::kRadioButton, "In upper", 104, 8, 40, 8, kGroupStart | kAutomatic, ""},
    {kFixedItem, ControlKind::kGroupFrame, "Lower", 100, 24, 60, 27, 0, ""},
    {6, ControlKind::kRadioButton, "In lower", 104, 38, 40, 8, kGroupStart | kAutomatic, ""},
};
constexpr DialogTemplate kFlowTemplate{"Flow", 0, 0, 160, 90, "", kDialogPopup, "", kFlowControls};

TEST(DialogLayout, AWideTextPushesTheControlsAfterItRight) {
  const DialogGrid grid = LayOutDialog(kFlowTemplate, TemplateTexts(kFlowTemplate));
  const GridPlace& label = grid.places[0];
  const GridPlace& list = grid.places[1];
  EXPECT_EQ(label.row, list.row);
  EXPECT_EQ(label.col, 1);
  EXPECT_EQ(label.width, 25);                     // the whole text
  EXPECT_EQ(list.col, label.col + label.width + 1);  // one blank after it
  EXPECT_EQ(list.width, 5);                       // its own: from column 20 to (80 + 21) / 4 rounded

  const GridPlace& realTime = grid.places[2];
  const GridPlace& tenSeconds = grid.places[3];
  EXPECT_EQ(realTime.width, 11);  // mark, blank, "Real-Time"
  EXPECT_EQ(tenSeconds.col, realTime.col + realTime.width + 1);
}

TEST(DialogLayout, ALabelAndTheEditCentredOnItShareARow) {
  const DialogGrid grid = LayOutDialog(kFlowTemplate, TemplateTexts(kFlowTemplate));
  EXPECT_EQ(grid.places[4].row, grid.places[5].row);
  EXPECT_EQ(grid.places[4].row, 6);  // centred on unit 53
}

TEST(DialogLayout, ATextWithRoomForTwoLinesKeepsItsBox) {
  const DialogGrid grid = LayOutDialog(kFlowTemplate, TemplateTexts(kFlowTemplate));
  const GridPlace& text = grid.places[6];
  EXPECT_FALSE(IsOneLineControl(kFlowControls[6], text));
  EXPECT_EQ(text.height, 2);
  EXPECT_EQ(text.width, 10);
}

TEST(DialogLayout, FramesThatFallOnOneRowAreMovedApartAroundTheirControls) {
  const DialogGrid grid = LayOutDialog(kFlowTemplate, TemplateTexts(kFlowTemplate));
  const GridPlace& upper = grid.places[7];
  const GridPlace& lower = grid.places[9];
  EXPECT_LT(upper.row + upper.height - 1, lower.row);
  for (const std::size_t radio : {std::size_t{8}, std::size_t{10}}) {
    const GridPlace& frame = radio == 8 ? upper : lower;
    EXPECT_GT(grid.places[radio].row, frame.row);
    EXPECT_LT(grid.places[radio].row, frame.row + frame.height - 1);
  }
}

}  // namespace
