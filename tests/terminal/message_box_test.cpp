// Message boxes on the terminal: their text, caption, icon mark and buttons,
// and the keys that answer them.
#include "platform/headless/terminal_message_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "platform/windows/messages.h"

namespace {

using Kind = TerminalKey::Kind;

// Tests TextMessageBox, first by the keys that answer it and then by how it is drawn. Each
// parameterized case feeds keys to HandleKey, where 0 means still waiting, and no answer may
// arrive before the last key. Escape gives IDCANCEL when the box has a Cancel button and IDOK
// under MB_OK. Tab or Right moves focus from OK and wraps, so two Rights land back on OK. Drawing
// puts the caption between blanks, the "(i)" mark for MB_ICONINFORMATION before the text, and
// buttons as "[ OK ]"; "\r" starts a new line that keeps its blanks, and an over-wide line wraps
// without losing characters.
struct AnswerCase {
  const char* name;
  unsigned flags;
  std::vector<TerminalKey> keys;
  int answer;  // after the last key
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswer, TheKeysGiveTheAnswer) {
  TextMessageBox box("Text", "Caption", GetParam().flags);
  int answer = 0;
  for (const TerminalKey& key : GetParam().keys) {
    ASSERT_EQ(answer, 0) << "answered before the last key";
    answer = box.HandleKey(key);
  }
  EXPECT_EQ(answer, GetParam().answer);
}

std::string AnswerName(const ::testing::TestParamInfo<AnswerCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxAnswer,
    ::testing::Values(
        AnswerCase{"EnterIsOK", MB_OK, {TerminalKey::Of(Kind::kEnter)}, IDOK},
        AnswerCase{"SpaceIsOK", MB_OK | MB_ICONINFORMATION, {TerminalKey::Char(U' ')}, IDOK},
        AnswerCase{"EscapeIsOKWithoutCancel", MB_OK, {TerminalKey::Of(Kind::kEscape)}, IDOK},
        AnswerCase{"EscapeIsCancel", MB_OKCANCEL, {TerminalKey::Of(Kind::kEscape)}, IDCANCEL},
        AnswerCase{"EnterOnTheFirstButtonIsOK", MB_OKCANCEL, {TerminalKey::Of(Kind::kEnter)}, IDOK},
        AnswerCase{"TabThenEnterIsCancel",
                   MB_OKCANCEL,
                   {TerminalKey::Of(Kind::kTab), TerminalKey::Of(Kind::kEnter)},
                   IDCANCEL},
        AnswerCase{"RoundTheButtonsAndBack",
                   MB_OKCANCEL,
                   {TerminalKey::Of(Kind::kRight), TerminalKey::Of(Kind::kRight), TerminalKey::Of(Kind::kEnter)},
                   IDOK},
        AnswerCase{"OtherKeysWait", MB_OK, {TerminalKey::Char(U'x'), TerminalKey::Of(Kind::kDown)}, 0}),
    AnswerName);

TEST(TerminalMessageBox, ShowsTheCaptionTheIconMarkAndEachLineOfTheText) {
  TextMessageBox box("Quorvale.INI is marked as Read-Only\r    Your changes cannot be saved", "Quorvale",
                     MB_OK | MB_ICONINFORMATION);
  TextCanvas screen(29, 80);
  box.Draw(screen, 29);
  const std::string text = screen.Text();
  EXPECT_NE(text.find(" Quorvale "), std::string::npos) << text;
  EXPECT_NE(text.find("(i) Quorvale.INI is marked as Read-Only"), std::string::npos) << text;
  // The line break keeps the blanks after it.
  EXPECT_NE(text.find("        Your changes cannot be saved"), std::string::npos) << text;
  EXPECT_NE(text.find("[ OK ]"), std::string::npos) << text;
  EXPECT_TRUE(screen.CursorShown());
}

TEST(TerminalMessageBox, ALineWiderThanTheScreenWraps) {
  const std::string path = "/home/" + std::string(100, 'z') + "/QUORVALE.INI";
  TextMessageBox box("Quorvale will be using:\r\r" + path, "Welcome to Quorvale!", MB_OK | MB_ICONINFORMATION);
  TextCanvas screen(24, 40);
  box.Draw(screen, 24);
  int zs = 0;
  for (int row = 0; row < screen.Rows(); ++row) {
    for (int col = 0; col < screen.Cols(); ++col) zs += screen.At(row, col).ch == U'z' ? 1 : 0;
  }
  EXPECT_EQ(zs, 100) << screen.Text();
  EXPECT_NE(screen.Text().find("/QUORVALE.INI"), std::string::npos) << screen.Text();
  EXPECT_NE(screen.Text().find("[ OK ]"), std::string::npos) << screen.Text();
}

}  // namespace
