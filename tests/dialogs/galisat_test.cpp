// The satellites dialog driven as a user would: presets of the perspective
// radios, what "Clear Skies" stores and saves, the pens re-created.
#include <string>

#include "dialog_fixture.h"
#include "dialogs/galisat.h"
#include "platform/paint/paint.h"

namespace {

using GaliSatTest = DialogTest;

// The colour a pen draws: one pixel of a line in it.
ColorRef PenColour(GdiObject pen) {
  // A line from x 0 to x 2 on a 4-by-1 buffer filled with opaque pixel 0; the start pixel at (0,
  // 0) is the one read back.
  Framebuffer buffer(4, 1, OpaquePixel(0));
  const DeviceContext dc = CreateFramebufferDC(buffer);
  SelectObject(dc, pen);
  MoveTo(dc, 0, 0);
  LineTo(dc, 2, 0);
  DeleteDC(dc);
  // The mask keeps the low 24 bits and drops the top byte, so the result can be compared with RGB
  // values as the tests do.
  return buffer.Pixel(0, 0) & 0x00FFFFFFu;
}

// The placement radios 200..203 as "0100".
std::string Placement(WindowHandle dialog) {
  std::string marks;
  // This relies on the placement radios having consecutive ids from kIdMoonsAbove to
  // kIdOnlyJupiter, giving one character per radio in id order.
  for (int id = kIdMoonsAbove; id <= kIdOnlyJupiter; ++id) marks += IsDlgButtonChecked(dialog, id) ? '1' : '0';
  return marks;
}

TEST_F(GaliSatTest, ConfirmingUnchangedWritesTheWholeFileAndChangesNothing) {
  // Describe gives a snapshot of the whole settings record, so any field changed on confirming
  // shows up as a difference.
  const std::string before = Describe(Settings);
  EXPECT_EQ(Run("GaliSat", GaliSatProc, {PressEnter()}), 0);
  EXPECT_EQ(Describe(Settings), before);
  // Even with nothing changed, confirming saves, and the file then holds exactly the default text.
  EXPECT_EQ(FileText(), kDefaultFileText);
  EXPECT_TRUE(device_.Seen(SeenKind::kMessageBox).empty());
}

TEST_F(GaliSatTest, InitialisationShowsTheStoredSettings) {
  Settings.GaliSat.Callisto_Blue = 7;
  Settings.GaliSat.InclineAngle = -12;
  Settings.GaliSat.MoonSize1 = 0;
  Settings.GaliSat.MoonSize2 = 1;
  // The checks run after the Escape command, while the dialog is still open, because Escape leaves
  // it open and the Enter that follows ends it.
  Spy.afterCommand = [](WindowHandle dialog, int id) {
    if (id != IDCANCEL) return;  // look before "Clear Skies"
    EXPECT_EQ(Placement(dialog), "0100");
    EXPECT_EQ(DlgItemText(dialog, kIdJupiterRed), "255");
    EXPECT_EQ(DlgItemText(dialog, kIdJupiterRed + 2), "0");
    EXPECT_EQ(DlgItemText(dialog, kIdCallistoRed + 1), "192");
    // Callisto's second field shows 192 though the test never set it, so that number comes from
    // the defaults; the third shows the stored 7.
    EXPECT_EQ(DlgItemText(dialog, kIdCallistoRed + 2), "7");
    EXPECT_EQ(DlgItemText(dialog, kIdInclineAngle), "-12");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdMoonSize1), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdMoonSize2), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdJupiterSize2), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kIdSeenFromEarth), 1u);
  };
  Run("GaliSat", GaliSatProc, {PressEscape(), PressEnter()});
}

TEST_F(GaliSatTest, ThePerspectiveRadiosPresetAngleAndPlacement) {
  struct Case {
    const char* name;
    int radio;
    const char* angleShown;
    const char* placementShown;
    std::int16_t inclineStored;
    std::int16_t vpEarth, vpJupiter, vpOther;
  } const cases[] = {
      // Start each from "moons above" at 20 degrees, "Other" remembering 15.
      {"as seen from Earth", kIdSeenFromEarth, "3", "0100", 3, 1, 0, 0},
      {"above Jupiter", kIdAboveJupiter, "90", "0010", 90, 0, 1, 0},
      {"other", kIdOtherPerspective, "15", "1000", 15, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GaliSatSettings& g = Settings.GaliSat;
    // Every case starts from the first placement radio, the angle 20 and a remembered Other angle
    // of 15, so each radio's preset stands apart from that start.
    g.Radio1 = 1;
    g.Radio2 = g.Radio3 = g.Radio4 = 0;
    g.InclineAngle = 20;
    g.OtherInclineAngle = 15;
    std::string angle, placement;
    // The fields are captured right after the radio's own command and before Enter, showing what
    // the radio itself put there.
    Spy.afterCommand = [&](WindowHandle dialog, int id) {
      if (id != c.radio) return;
      angle = DlgItemText(dialog, kIdInclineAngle);
      placement = Placement(dialog);
    };
    // Spy.commands would otherwise keep commands from earlier cases, and Handled returns the first
    // match it finds.
    Spy.commands.clear();
    Run("GaliSat", GaliSatProc, {Click(c.radio), PressEnter()});
    EXPECT_EQ(angle, c.angleShown);
    EXPECT_EQ(placement, c.placementShown);
    // The radio click is reported as not handled, even though it changed the fields.
    EXPECT_FALSE(Handled(c.radio));
    // Enter stores whatever angle the radio preset: 3 for Earth, 90 above Jupiter, or the
    // remembered 15 for Other.
    EXPECT_EQ(g.InclineAngle, c.inclineStored);
    // The four Radio flags are built into a string in Placement's form, so the stored and shown
    // placements use the same expected text.
    EXPECT_EQ(std::string{} + char('0' + g.Radio1) + char('0' + g.Radio2) + char('0' + g.Radio3) +
                  char('0' + g.Radio4),
              c.placementShown);
    EXPECT_EQ(g.VPEarth, c.vpEarth);
    EXPECT_EQ(g.VPJupiter, c.vpJupiter);
    EXPECT_EQ(g.VPOther, c.vpOther);
    // This stays 15 in every case; the Other case stores an angle equal to the one it remembered.
    EXPECT_EQ(g.OtherInclineAngle, 15);
  }
}

TEST_F(GaliSatTest, OtherRemembersTheAngleConfirmedWithIt) {
  // Confirming while Other is chosen stores the typed angle both as the current angle and as the
  // one Other remembers.
  Run("GaliSat", GaliSatProc, {Click(kIdOtherPerspective), Type(kIdInclineAngle, "45"), PressEnter()});
  EXPECT_EQ(Settings.GaliSat.InclineAngle, 45);
  EXPECT_EQ(Settings.GaliSat.OtherInclineAngle, 45);
  EXPECT_EQ(Settings.GaliSat.VPOther, 1);

  std::vector<std::string> shown;
  // Records the angle field after every command except Clear Skies, which ends the dialog.
  Spy.afterCommand = [&shown](WindowHandle dialog, int id) {
    if (id != kIdClearSkies) shown.emplace_back(DlgItemText(dialog, kIdInclineAngle));
  };
  // Earth shows its preset 3, then Other brings back 45, the angle confirmed with Other in the
  // first run.
  Run("GaliSat", GaliSatProc, {Click(kIdSeenFromEarth), Click(kIdOtherPerspective), PressEnter()});
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "45"}));
}

TEST_F(GaliSatTest, TheInclineAngleIsLimitedAndReadAsLeadingDigits) {
  struct Case {
    const char* typed;
    std::int16_t stored;
  } const cases[] = {{"-120", -90}, {"400", 90}, {"abc", 0}, {"12x", 12}, {"", 0}, {" -7", -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run("GaliSat", GaliSatProc, {Type(kIdInclineAngle, c.typed), PressEnter()});
    EXPECT_EQ(Settings.GaliSat.InclineAngle, c.stored);
    EXPECT_EQ(Settings.GaliSat.OtherInclineAngle, 15);  // "Other" is not selected
  }
}

TEST_F(GaliSatTest, ColourNumbersKeepTheirLowEightBits) {
  struct Case {
    const char* typed;
    std::uint8_t stored;
  } const cases[] = {{"300", 44}, {"256", 0}, {"-1", 255}, {"abc", 0}, {"128", 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run("GaliSat", GaliSatProc, {Type(kIdIoRed, c.typed), PressEnter()});
    EXPECT_EQ(Settings.GaliSat.Io_Red, c.stored);
  }
}

TEST_F(GaliSatTest, AWrappedColourIsShownWrappedOnReopeningAndDrawsAtOnce) {
  // Pen 1 follows the Io fields, as the colour check below shows; its handle is kept to show that
  // a new pen replaces it.
  const GdiObject oldPen = MarkPens[1];
  Run("GaliSat", GaliSatProc, {Type(kIdIoRed, "300"), Type(kIdIoRed + 1, "10"), PressEnter()});
  EXPECT_EQ(Settings.GaliSat.Io_Red, 44);
  // The file receives the wrapped value, not the typed text.
  EXPECT_NE(FileText().find("Io_Red=44\n"), std::string::npos);
  // The pens were made anew in the new colour.
  EXPECT_NE(MarkPens[1], oldPen);
  // Red 44 and green 10 come from the typed fields; blue 0 is Io's default.
  EXPECT_EQ(PenColour(MarkPens[1]), RGB(44, 10, 0));

  std::string shown;
  Spy.afterCommand = [&shown](WindowHandle dialog, int id) {
    // Read on Escape, while the dialog is still open, to see what the reopened dialog shows.
    if (id == IDCANCEL) shown = DlgItemText(dialog, kIdIoRed);
  };
  Run("GaliSat", GaliSatProc, {PressEscape(), PressEnter()});
  EXPECT_EQ(shown, "44");
}

TEST_F(GaliSatTest, AReadOnlyFileIsReportedOnceAfterTheDialogEndedAndTheSettingsStillApply) {
  // The defaults are saved first so a file exists, then write permission is removed; TearDown
  // gives it back.
  MakeFileReadOnly();
  const std::string before = FileText();
  Run("GaliSat", GaliSatProc, {Click(kIdOnlyJupiter), Type(kIdJupiterRed + 2, "200"), PressEnter()});
  const auto boxes = device_.Seen(SeenKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kReadOnlyMessage);
  EXPECT_EQ(boxes[0].caption, "Quorvale");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(device_.Seen(SeenKind::kBeep).size(), 1u);
  // A single false means the one message box appeared only after the dialog had stopped being
  // open.
  EXPECT_EQ(device_.dialogOpenAtMessageBox, std::vector<bool>{false});
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Settings.GaliSat.Radio4, 1);
  // Jupiter's pen uses the typed blue 200 at once, though nothing was saved; its red and green
  // stay at their defaults of 255.
  EXPECT_EQ(PenColour(MarkPens[kJupiterPen]), RGB(255, 255, 200));
}

TEST_F(GaliSatTest, EscapeIsIgnored) {
  bool openAfterEscape = false;
  Spy.afterCommand = [&openAfterEscape](WindowHandle dialog, int id) {
    // IsDialogOpen is read right after Escape's command to show that Escape did not end the
    // dialog.
    if (id == IDCANCEL) openAfterEscape = IsDialogOpen(dialog);
  };
  Run("GaliSat", GaliSatProc, {PressEscape(), Click(kIdOnlyMoons), PressEnter()});
  EXPECT_TRUE(openAfterEscape);
  EXPECT_FALSE(Handled(IDCANCEL));
  EXPECT_TRUE(Handled(kIdClearSkies));
  // The click after Escape still took effect, so the dialog stayed usable.
  EXPECT_EQ(Settings.GaliSat.Radio3, 1);
}

}  // namespace
