// The two templates as data: frame, place and size, the working controls'
// ids and grouping, and that both are found by name once registered.
#include <set>
#include <vector>

#include "dialog_fixture.h"

namespace {

// Collects the ids of controls whose style has the group-start bit, in template order, so a test
// can compare the exact sequence of groups.
std::vector<int> GroupStarts(const DialogTemplate& t) {
  std::vector<int> ids;
  for (const DialogControl& c : t.controls) {
    if ((c.style & kGroupStart) != 0) ids.push_back(c.id);
  }
  return ids;
}

// Lists every control id except kFixedItem, in template order, so the result holds only controls a
// test can reach by id.
std::vector<int> WorkingIds(const DialogTemplate& t) {
  std::vector<int> ids;
  for (const DialogControl& c : t.controls) {
    if (c.id != kFixedItem) ids.push_back(c.id);
  }
  return ids;
}

// Searches from the front, so with a repeated id the first control wins; returns null when no
// control has the id.
const DialogControl* Find(const DialogTemplate& t, int id) {
  for (const DialogControl& c : t.controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

TEST(DialogTemplates, BothAreCaptionlessPopupsOfTheirPlaceAndSize) {
  struct Case {
    const DialogTemplate* t;
    const char* name;
    int x, y, cx, cy;
  } const cases[] = {{&AboutBoxTemplate, "AboutBox", 5, 7, 273, 237}, {&GaliSatTemplate, "GaliSat", 6, 10, 229, 199}};
  // The registry is filled first because FindDialogTemplate finds only registered templates; the
  // lookup must return the very same object, compared by address.
  RegisterDialogTemplates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindDialogTemplate(c.name), c.t);
    EXPECT_EQ(c.t->name, c.name);
    EXPECT_EQ(c.t->style, kDialogPopup | kDialogFrame);
    EXPECT_EQ(c.t->className, "bordlg");
    // Comparing the four numbers as vectors puts place and size into one failure message instead
    // of four.
    EXPECT_EQ((std::vector<int>{c.t->x, c.t->y, c.t->cx, c.t->cy}), (std::vector<int>{c.x, c.y, c.cx, c.cy}));
  }
}

TEST(DialogTemplates, AboutBoxControlsAndGroups) {
  // The expected list is ordered, so moving a control within the template fails here even when the
  // set of ids stays the same.
  EXPECT_EQ(WorkingIds(AboutBoxTemplate), (std::vector<int>{113, 111, 112, 153, 150, 151, 152, 122, 123, 124,
                                                            115, 116, 117, 118, 119, 130, 131, 120, 121, 1}));
  // Group starts are compared as an ordered sequence, so moving the group bit to another control,
  // adding one or dropping one fails here.
  EXPECT_EQ(GroupStarts(AboutBoxTemplate), (std::vector<int>{113, 153, 122, 119, 120, 1}));
  const DialogControl* title = Find(AboutBoxTemplate, kIdIconTitle);
  ASSERT_NE(title, nullptr);
  // Masking both bits and expecting only the scroll bit checks two things at once: the title
  // scrolls horizontally and has no border.
  EXPECT_EQ(title->style & (kBorder | kAutoHorizontalScroll), kAutoHorizontalScroll);
  for (int list : {kIdTimeZoneList, kIdLongitudeList}) {
    // Find is dereferenced unchecked, so both list ids must exist in this template; each list must
    // scroll vertically and must not carry the sorted style.
    EXPECT_NE(Find(AboutBoxTemplate, list)->style & kVerticalScroll, 0u) << list;
    EXPECT_EQ(Find(AboutBoxTemplate, list)->style & kSorted, 0u) << list;
  }
  for (int edit : {kIdGrsMeasuredOn, kIdGrsDrift}) {
    EXPECT_EQ(Find(AboutBoxTemplate, edit)->kind, ControlKind::kEdit) << edit;
    EXPECT_NE(Find(AboutBoxTemplate, edit)->style & kTabStop, 0u) << edit;
  }
  // Every control lies inside the dialog, which fits a terminal of 80 x 30
  // characters at 4 dialog units a column and 8 a row.
  for (const DialogControl& c : AboutBoxTemplate.controls) {
    EXPECT_LE(c.x + c.cx, AboutBoxTemplate.cx) << c.text;
    // A drop-down list is checked only for width; its height is allowed to run past the dialog's
    // bottom.
    if (c.kind != ControlKind::kComboDropDownList) {
      EXPECT_LE(c.y + c.cy, AboutBoxTemplate.cy) << c.text;
    }
  }
  // Worked: 80 columns of 4 units give a width limit of 320, and 30 rows of 8 give a height limit
  // of 240; the AboutBox at 273 by 237 fits both.
  EXPECT_LE(AboutBoxTemplate.cx, 80 * 4);
  EXPECT_LE(AboutBoxTemplate.cy, 30 * 8);
  const DialogControl* button = Find(AboutBoxTemplate, kIdClearSkies);
  EXPECT_EQ(button->kind, ControlKind::kDefaultPushButton);
  EXPECT_EQ(button->text, "Clear Skies");
  // The default push button's place and size are fixed exactly, compared in one message as above.
  EXPECT_EQ((std::vector<int>{button->x, button->y, button->cx, button->cy}), (std::vector<int>{188, 219, 47, 15}));
}

TEST(DialogTemplates, ObservingSiteFitsAndKeepsItsTabOrder) {
  // This template is found through the registry by name, like the two checked in the first test.
  RegisterDialogTemplates();
  EXPECT_EQ(FindDialogTemplate("ObservingSite"), &ObservingSiteTemplate);
  // The test's name calls this order the tab order, so 1 coming before 310 is part of what is
  // checked.
  EXPECT_EQ(WorkingIds(ObservingSiteTemplate),
            (std::vector<int>{301, 302, 303, 304, 305, 306, 307, 308, 309, 311, 1, 310}));
  EXPECT_EQ(Find(ObservingSiteTemplate, kIdClearSkies)->kind, ControlKind::kDefaultPushButton);
  EXPECT_EQ(Find(ObservingSiteTemplate, kIdSiteFromZone)->text, "From my time zone");
  for (const DialogControl& c : ObservingSiteTemplate.controls) {
    EXPECT_LE(c.x + c.cx, ObservingSiteTemplate.cx) << c.text;
    // Unlike in the AboutBox, every control here must also end above the dialog's bottom, with no
    // kind exempt.
    EXPECT_LE(c.y + c.cy, ObservingSiteTemplate.cy) << c.text;
  }
  EXPECT_LE(ObservingSiteTemplate.cx, 80 * 4);
  EXPECT_LE(ObservingSiteTemplate.cy, 30 * 8);
}

TEST(DialogTemplates, GaliSatControlsAndGroups) {
  const std::vector<int> ids = WorkingIds(GaliSatTemplate);
  // A set drops duplicates, so equal sizes mean no working id appears twice.
  EXPECT_EQ(ids.size(), std::set<int>(ids.begin(), ids.end()).size()) << "ids repeat";
  // The total is fixed as a sum of six group sizes; adding or removing a working control changes
  // it and fails here.
  EXPECT_EQ(ids.size(), 4u + 4u + 15u + 3u + 1u + 1u);
  EXPECT_EQ(GroupStarts(GaliSatTemplate), (std::vector<int>{200, 280, 282, 270, 260, 1}));
  const DialogControl* angle = Find(GaliSatTemplate, kIdInclineAngle);
  ASSERT_NE(angle, nullptr);
  // The angle field is checked bit by bit, so its other style bits may change without failing this
  // test.
  EXPECT_NE(angle->style & kAlignRight, 0u);
  EXPECT_NE(angle->style & kBorder, 0u);
  for (int red : {kIdJupiterRed, kIdIoRed, kIdEuropaRed, kIdGanymedeRed, kIdCallistoRed}) {
    // Each of the five colour groups takes three edits at consecutive ids, starting at its red id,
    // each 18 by 12 units.
    for (int id = red; id < red + 3; ++id) {
      const DialogControl* edit = Find(GaliSatTemplate, id);
      ASSERT_NE(edit, nullptr) << id;
      EXPECT_EQ(edit->kind, ControlKind::kEdit) << id;
      EXPECT_EQ((std::vector<int>{edit->cx, edit->cy}), (std::vector<int>{18, 12})) << id;
    }
  }
  bool degreeSign = false;
  // At least one control must carry exactly this text; more than one also passes.
  for (const DialogControl& c : GaliSatTemplate.controls) degreeSign |= c.text == "\xB0";
  EXPECT_TRUE(degreeSign);
}

}  // namespace
