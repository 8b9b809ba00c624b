/*
 * Tests the INI reading and writing functions. GetPrivateProfileString and GetPrivateProfileInt
 * read one key from a path, ProfileDocument parses text, answers Get and edits it with Set, and
 * WritePrivateProfileString edits a file on disk. Each read case is checked twice: once plain, and
 * once while a ProfileSnapshot of the same path is in scope. Write cases compare Text() with the
 * exact bytes expected, so comments, stray lines, line ends and the byte order mark must survive
 * an edit. Several tests parse written text again to show that a value reads back as written and
 * cannot create a section or key.
 */
#include "platform/files/profile.h"

#include <gtest/gtest.h>

#include "settings/temp_folder.h"

namespace {

// ---- Reading ----

struct ReadCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  const char* section;
  const char* key;
  // The value the read must give; "dflt" means the default passed by the test was returned.
  const char* expected;
};

// Names match ignoring case and surrounding blanks. The first of two equal sections or keys wins,
// and a section that appears again later is not read. A lone CR also ends a line, so "\r\r" leaves
// an empty line. Quotes are removed only when they stand at both ends. An unclosed "[Other" is no
// header, so Radio1 stays in [Quorvale].
const ReadCase kReadCases[] = {
    {"NoFileGivesDefault", nullptr, "Quorvale", "GRSLongitude", "dflt"},
    {"NoSectionGivesDefault", "[Other]\nGRSLongitude=40\n", "Quorvale", "GRSLongitude", "dflt"},
    {"NoKeyGivesDefault", "[Quorvale]\nRadio1=1\n", "Quorvale", "GRSLongitude", "dflt"},
    {"PresentButEmptyIsEmpty", "[Quorvale]\nGRSLongitude=\n", "Quorvale", "GRSLongitude", ""},
    {"PlainValue", "[Quorvale]\nGRSLongitude=40\n", "Quorvale", "GRSLongitude", "40"},
    {"NamesIgnoreCase", "[QUORVALE]\ngrslongitude=40\n", "Quorvale", "GRSLongitude", "40"},
    {"BlanksAroundNamesAndEquals", "  [ Quorvale ]  \n\t GRSLongitude \t=  40  \n", "Quorvale",
     "GRSLongitude", "40"},
    {"CommentIsNoKey", "[Quorvale]\n;GRSLongitude=1\n", "Quorvale", "GRSLongitude", "dflt"},
    {"KeyOfAnotherSectionIsNotSeen", "[Quorvale]\n[GaliSat]\nRadio1=1\n", "Quorvale", "Radio1",
     "dflt"},
    {"SameKeyNameInTwoSections", "[Quorvale]\nRadio1=1\n[GaliSat]\nRadio1=0\n", "GaliSat",
     "Radio1", "0"},
    {"FirstOfTwoEqualSections", "[Quorvale]\nRadio1=1\n[Quorvale]\nRadio1=2\n", "Quorvale",
     "Radio1", "1"},
    {"CrLfLines", "[Quorvale]\r\nIconTitle=GRS ~N\r\nRadio1=1\r\n", "Quorvale", "IconTitle",
     "GRS ~N"},
    {"CrOnlyLines", "[Quorvale]\rIconTitle=GRS ~N\rRadio1=1\r", "Quorvale", "Radio1", "1"},
    {"AllThreeLineEnds", "[Other]\r\nRadio1=2\r[Quorvale]\nRadio1=1\r", "Quorvale", "Radio1", "1"},
    {"LastLineWithoutEnd", "[Quorvale]\nIconTitle=abc", "Quorvale", "IconTitle", "abc"},
    {"QuotesKeepBlanks", "[Quorvale]\nIconTitle=\"  ~N  \"\n", "Quorvale", "IconTitle", "  ~N  "},
    {"OneQuoteStays", "[Quorvale]\nIconTitle=\"~N\n", "Quorvale", "IconTitle", "\"~N"},
    {"EqualsInValue", "[Quorvale]\nIconTitle=a=b\n", "Quorvale", "IconTitle", "a=b"},
    {"Utf8DegreeSignIsByteB0", "[Quorvale]\nIconTitle=~M\xC2\xB0\n", "Quorvale", "IconTitle",
     "~M\xB0"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[Quorvale]\nRadio1=1\n", "Quorvale", "Radio1", "1"},
    {"FirstOfTwoEqualKeys", "[Quorvale]\nRadio1=1\nRADIO1=2\n", "Quorvale", "Radio1", "1"},
    {"KeyOfARepeatedSectionIsNotSeen", "[Quorvale]\nRadio1=1\n[Other]\n[quorvale]\nIconTitle=x\n",
     "Quorvale", "IconTitle", "dflt"},
    {"UnclosedBracketIsNoSection", "[Quorvale]\n[Other\nRadio1=1\n", "Quorvale", "Radio1", "1"},
    {"LoneCrBeforeLf", "[Quorvale]\r\rRadio1=1\n", "Quorvale", "Radio1", "1"},
};

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  TempFolder folder_;
};

TEST_P(ProfileReadTest, ReadsTheValueOrTheDefault) {
  const ReadCase& k = GetParam();
  const std::string path = folder_.Path("TEST.INI");
  if (k.file) WriteFileBytes(path, k.file);
  // 64 bytes hold every expected value, so no case is cut here.
  char buffer[64];
  const std::size_t length =
      GetPrivateProfileString(k.section, k.key, "dflt", buffer, sizeof buffer, path);
  EXPECT_STREQ(buffer, k.expected);
  // The returned length counts the characters copied, without the terminator: "GRS ~N" gives 6.
  EXPECT_EQ(length, std::string(k.expected).size());
  // One key read from the file and a read from the whole indexed document agree.
  const ProfileSnapshot snapshot(path);
  // The same call is repeated while the snapshot lives, and it must give the same answer.
  GetPrivateProfileString(k.section, k.key, "dflt", buffer, sizeof buffer, path);
  EXPECT_STREQ(buffer, k.expected) << "through the document";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ProfileRead, ValueIsCutToTheBufferAndAlwaysTerminated) {
  TempFolder folder;
  const std::string path = folder.Path("TEST.INI");
  WriteFileBytes(path, "[S]\nk=123456789012\n");
  struct Case { std::size_t size; const char* text; };
  // A size of 10 gives 9 characters plus the terminator, and a size of 1 leaves room only for the
  // terminator, with a length of 0.
  for (const Case& k : {Case{10, "123456789"}, Case{4, "123"}, Case{1, ""}, Case{64, "123456789012"}}) {
    char buffer[64];
    // Filling with 'x' makes a missing terminator show up as extra characters.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, k.size, path), std::string(k.text).size());
    EXPECT_STREQ(buffer, k.text) << k.size;
  }
  char untouched[2] = {'x', 'y'};
  // A size of 0 writes nothing at all, not even a terminator, and returns 0.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", untouched, 0, path), 0u);
  EXPECT_EQ(untouched[0], 'x');
}

TEST(ProfileRead, AFolderAtThePathReadsAsNoFile) {
  TempFolder folder;
  char buffer[16];
  GetPrivateProfileString("S", "k", "dflt", buffer, sizeof buffer, folder.Path());
  EXPECT_STREQ(buffer, "dflt");
}

TEST(ProfileRead, IntegerValues) {
  TempFolder folder;
  const std::string path = folder.Path("TEST.INI");
  // Values are read as a leading integer: "12abc" stops at the first non-digit and gives 12. An
  // empty value or one without digits gives 0, and only a missing key or file gives the default.
  WriteFileBytes(path, "[S]\nplain=42\nneg= -7\ntrail=12abc\nempty=\nword=abc\n");
  struct Case { const char* key; int expected; };
  for (const Case& k : {Case{"plain", 42}, Case{"neg", -7}, Case{"trail", 12}, Case{"empty", 0},
                        Case{"word", 0}, Case{"missing", 99}}) {
    EXPECT_EQ(GetPrivateProfileInt("S", k.key, 99, path), k.expected) << k.key;
  }
  EXPECT_EQ(GetPrivateProfileInt("S", "plain", 99, folder.Path("NONE.INI")), 99);
}

// ---- Writing ----

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  // A string_view, so that a case can carry an embedded NUL (NulLeftOut).
  std::string_view value;
  const char* after;
};

// Replacing keeps the key's own spelling and spacing ("K = new"). A new key goes after the last
// key of its section, before any blank line, and a new section is preceded by an empty line. Each
// line keeps its own end, and the lines that are added follow the file's CR, LF or CRLF. Line
// breaks and NUL are dropped from values. Blanks at either end, or a leading quote, make the
// writer wrap the value in quotes, and byte B0 is written as the two-byte UTF-8 sign.
const WriteCase kWriteCases[] = {
    {"NewDocument", "", "S", "k", "v", "[S]\nk=v\n"},
    {"ReplaceInPlaceKeepsTheRest", "; mine\n[S]\n; note\nK = old\nstray line\nz=1\n", "s", "k",
     "new", "; mine\n[S]\n; note\nK = new\nstray line\nz=1\n"},
    {"NewKeyAtTheEndOfItsSection", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3",
     "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
    {"NewKeyInAnEmptySection", "[A]\n[B]\ny=2\n", "A", "z", "3", "[A]\nz=3\n[B]\ny=2\n"},
    {"NewSectionAtTheEnd", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"LastLineGetsAnEnd", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"CrLfFileStaysCrLf", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"MixedEndsKeptAsTheyWere", "[A]\r\nx=1\n; c\r\n", "A", "x", "5", "[A]\r\nx=5\n; c\r\n"},
    {"CrOnlyFileStaysCrOnly", "[A]\rx=1\r", "A", "y", "2", "[A]\rx=1\ry=2\r"},
    {"CrOnlyNewSection", "[A]\rx=1", "B", "y", "2", "[A]\rx=1\r\r[B]\ry=2\r"},
    {"EachLineKeepsItsEnd", "[A]\rx=1\n[B]\r\ny=2\r", "B", "y", "3", "[A]\rx=1\n[B]\r\ny=3\r"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
    {"LineBreaksLeftOut", "", "Q", "IconTitle", "a\r\n[Evil]\r\nz=1", "[Q]\nIconTitle=a[Evil]z=1\n"},
    {"NulLeftOut", "", "Q", "t", std::string_view("a\0b", 3), "[Q]\nt=ab\n"},
    {"BlanksAtTheEndsQuoted", "", "Q", "t", " ~N ", "[Q]\nt=\" ~N \"\n"},
    {"QuotedTextQuotedAgain", "", "Q", "t", "\"x\"", "[Q]\nt=\"\"x\"\"\n"},
    {"DegreeSignWrittenAsUtf8", "", "Q", "t", "~M\xB0", "[Q]\nt=~M\xC2\xB0\n"},
    {"EmptyValue", "[Q]\nt=abc\n", "Q", "t", "", "[Q]\nt=\n"},
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, EditsTheDocument) {
  const WriteCase& k = GetParam();
  ProfileDocument document;
  document.Parse(k.before);
  ASSERT_TRUE(document.Set(k.section, k.key, k.value));
  EXPECT_EQ(document.Text(), k.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Set, Text and Parse in turn must return quotes, blanks, '=', ';', bytes above 127 and the empty
// string unchanged.
TEST(ProfileWrite, WrittenValuesReadBackExactly) {
  const std::string values[] = {" ~N ", "\"x\"", "~M\xB0 \x80", "\"", "\"\"", "a=b;c", ""};
  for (const std::string& value : values) {
    ProfileDocument document;
    document.Set("Q", "t", value);
    ProfileDocument reread;
    reread.Parse(document.Text());
    EXPECT_EQ(reread.Get("Q", "t"), value) << document.Text();
  }
}

TEST(ProfileWrite, AValueCannotStartASection) {
  ProfileDocument document;
  // Because line breaks are dropped, the "[Evil]" text stays inside the value, and the reparse
  // finds no Evil section.
  document.Set("Quorvale", "IconTitle", "a\r\n[Evil]\r\nz=1");
  document.Set("Quorvale", "Radio1", "1\n[Evil]");
  ProfileDocument reread;
  reread.Parse(document.Text());
  EXPECT_EQ(reread.Get("Evil", "z"), std::nullopt);
  EXPECT_EQ(reread.Get("Quorvale", "IconTitle"), "a[Evil]z=1");
  EXPECT_EQ(document.Text(), "[Quorvale]\nIconTitle=a[Evil]z=1\nRadio1=1[Evil]\n");
}

TEST(ProfileWrite, NamesThatCannotBeWrittenAreRefused) {
  struct Case { std::string_view section, key; };
  // Refused: empty or blank-only names, line breaks, NUL, '=' in a key, ']' in a section, and
  // names that would read back as a comment or a section line.
  const Case cases[] = {{"", "k"},         {"S", ""},           {"S", "a=b"}, {"S]x", "k"},
                        {"S", "k\nx"},     {"S\r", "k"},        {"  ", "k"},
                        {"S", std::string_view("k\0", 2)}, {"S", ";k"}, {"S", " [Evil]"},
                        {"[S", "k"}};
  for (const Case& k : cases) {
    ProfileDocument document;
    document.Parse("[S]\nk=1\n");
    // A refused Set returns false and leaves the text byte for byte.
    EXPECT_FALSE(document.Set(k.section, k.key, "2")) << k.section << "/" << k.key;
    EXPECT_EQ(document.Text(), "[S]\nk=1\n");
  }
}

TEST(ProfileWrite, LookupsFollowTheLinesThatWritesInsert) {
  // New keys push every later line down; the index must follow them.
  ProfileDocument document;
  // The second [a] repeats [A], so its a1=shadowed is never read, and Set("A", ...) adds to the
  // first [A] only.
  document.Parse("[A]\na1=1\n; note\n[B]\nb1=1\n[a]\na1=shadowed\n[C]\nc1=1\n");
  ASSERT_TRUE(document.Set("A", "a2", "2"));
  ASSERT_TRUE(document.Set("B", "b2", "2"));
  ASSERT_TRUE(document.Set("D", "d1", "1"));
  ASSERT_TRUE(document.Set("A", "a3", "3"));
  // "c"/"C1" finds [C] and c1 ignoring case, and only the value changes, so the line stays
  // "c1=one".
  ASSERT_TRUE(document.Set("c", "C1", "one"));
  ASSERT_TRUE(document.Set("D", "d2", "2"));
  // D was added at the end; E then goes after it with an empty line between them, and d3 must
  // still land in D before that empty line.
  ASSERT_TRUE(document.Set("E", "e1", "1"));  // the section before it ended at the file's end
  ASSERT_TRUE(document.Set("D", "d3", "3"));
  EXPECT_EQ(document.Text(),
            "[A]\na1=1\na2=2\na3=3\n; note\n[B]\nb1=1\nb2=2\n[a]\na1=shadowed\n[C]\nc1=one\n"
            "\n[D]\nd1=1\nd2=2\nd3=3\n\n[E]\ne1=1\n");
  ProfileDocument reread;
  reread.Parse(document.Text());
  for (const char* key : {"a1", "a2", "a3", "b1", "b2", "c1", "d1", "d2", "d3", "e1", "x"}) {
    // The section is the key's first letter in upper case: "a1" gives "A", and "x" gives "X",
    // which exists in neither document.
    const std::string section(1, static_cast<char>(key[0] - 'a' + 'A'));
    EXPECT_EQ(document.Get(section, key), reread.Get(section, key)) << key;
  }
  EXPECT_EQ(document.Get("A", "a1"), "1");
}

TEST(ProfileWrite, NewFileKeysInWriteOrder) {
  TempFolder folder;
  const std::string path = folder.Path("NEW.INI");
  // A nonzero return means the write succeeded. Keys keep the order in which they were written,
  // and the later "b"/"SECOND" replaces second=2 in place, keeping the file's spelling.
  EXPECT_NE(WritePrivateProfileString("B", "second", "2", path), 0);
  EXPECT_NE(WritePrivateProfileString("B", "first", "1", path), 0);
  EXPECT_NE(WritePrivateProfileString("A", "x", "y", path), 0);
  EXPECT_NE(WritePrivateProfileString("b", "SECOND", "two", path), 0);
  EXPECT_EQ(ReadFileBytes(path), "[B]\nsecond=two\nfirst=1\n\n[A]\nx=y\n");
}

TEST(ProfileWrite, NoFolderNoFile) {
  TempFolder folder;
  // With no such folder, the write returns 0 and creates nothing, not even the folder.
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", folder.Path("none/NEW.INI")), 0);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

}  // namespace
