// Private-profile (INI) files: sections in brackets, lines key=value.
//
// The file on disk is UTF-8; the values handed in and out are Windows-1252
// bytes, as every text of the program. Reading: a missing file, section or key
// gives the default, a key present with an empty value gives the empty text.
// Writing: an existing key's value is replaced in place, a new key goes to the
// end of its section, a new section to the end of the file; every other line
// (comments, blank lines, lines we do not understand) stays byte for byte.
//
// Finer points:
// - Section and key names match without regard to ASCII case; blanks (space,
//   tab) around names, around "=" and at the end of a value are ignored.
// - A value between a pair of double quotes is read without them; a value
//   that starts or ends with a blank, or starts and ends with a quote, is
//   written quoted, so it reads back exactly as it was written.
// - Lines end in LF, CR LF or CR alone; a rewritten file keeps each line's
//   own end and gives new lines the end of its first line. A new file uses
//   LF, the convention of the system. A UTF-8 byte-order mark is kept.
// - A value never carries CR, LF or NUL into the file: they are left out, so
//   no value can start a line (or a section) of its own.
// - In a file with the same section twice, the first one is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_problem.h"

// The text of one INI file, held in memory between one Load and one Commit, so
// that many writes cost one crash-safe rewrite of the file. Parsing indexes
// every section and key once; a lookup then costs one hash of the names, not
// a pass over the file. The lines stay in one buffer with the file's bytes
// (a rewritten line's text is added at its end), so parsing a file of many
// lines costs a few allocations, not one per line.
class ProfileDocument {
 public:
  // Reads the file at path (see ReadWholeFile: a regular file of at most
  // 1 MiB). A missing file is an empty document; a failure (and an empty
  // document) when the file is there but cannot be read.
  FileOutcome Load(const std::string& path);
  // Whether the last Load found no file at the path.
  bool WasMissing() const { return missing_; }

  // Takes the file's bytes directly.
  void Parse(std::string_view bytes);
  // A hash of the bytes last loaded or parsed (std::hash of the text), so
  // that a caller can tell a text from another without keeping it.
  std::size_t SourceHash() const { return sourceHash_; }

  // A key's value in Windows-1252; nothing when the section or key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets a key (value in Windows-1252). False for a name that cannot be
  // written (empty, or holding CR, LF or NUL, or a key holding "=", or a
  // section holding "]"), and for a document that would pass 4 GiB.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes as Commit would write them.
  std::string Text() const;

  // Writes the document to path (see ReplaceFileSafely): as a rule the file
  // is then either wholly the old one or wholly the new one.
  FileOutcome Commit(const std::string& path) const;

 private:
  enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };  // None: a last line without an end
  // 12 bytes a line: a file of 100 000 short lines is indexed in little
  // fresh memory (each page of it is a page fault when first written).
  struct Line {
    std::uint32_t offset = 0;  // of the line's text in text_, without its end
    std::uint32_t length = 0;
    LineEnd end = LineEnd::None;
  };
  static constexpr std::size_t kLargestText = 0xFFFFFFFFu;
  static Line LineAt(std::size_t offset, std::size_t length, LineEnd end);
  // The first section of a name; later ones of the same name are not read.
  struct Section {
    std::size_t headerLine = 0;  // index of the header line
    std::size_t endLine = 0;     // one past the section's last key line
  };
  // One entry of the name index: a section (owner kSectionOwner, target its
  // index in sections_) or the first key of a name in section s (owner s + 1,
  // target its line). Open addressing, at most half full.
  struct IndexSlot {
    std::uint32_t owner = 0;  // 0: empty
    std::uint32_t hash = 0;
    std::uint32_t target = 0;  // a file of at most 1 MiB has fewer lines
  };
  static constexpr std::uint32_t kSectionOwner = 0xFFFFFFFFu;

  std::string_view LineText(std::size_t line) const;
  std::string_view SlotName(const IndexSlot& slot) const;
  // The slot holding name for owner, or the empty slot where it would go.
  std::size_t FindSlot(std::uint32_t owner, std::string_view name, std::uint32_t hash) const;
  // Adds name for owner unless it is there; true when it was added.
  bool AddToIndex(std::uint32_t owner, std::string_view name, std::size_t target);
  std::optional<std::size_t> Lookup(std::uint32_t owner, std::string_view name) const;
  void GrowIndex();
  void TakeText();  // text_ as the file's bytes: its hash, its mark, its lines, the index
  void IndexLines();
  LineEnd EndOfNewLine(std::size_t at, std::string_view text) const;
  void InsertLine(std::size_t at, std::string_view text);
  void ReplaceLineText(std::size_t line, std::string_view text);
  static std::string_view EndText(LineEnd end);

  bool missing_ = false;
  std::size_t sourceHash_ = 0;
  bool byteOrderMark_ = false;
  std::string text_;  // the file's bytes after the mark, then texts of changed and new lines
  std::vector<Line> lines_;
  LineEnd newline_ = LineEnd::Lf;
  std::vector<Section> sections_;
  std::vector<IndexSlot> index_;
  std::size_t indexed_ = 0;  // slots in use
};

// While a ProfileSnapshot lives, GetPrivateProfileString and
// GetPrivateProfileInt answer for its path from the text it read when it was
// made: the file is read and parsed once, however many keys are read then.
// Snapshots nest; the newest of a path counts.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(std::string path);
  ~ProfileSnapshot();
  ProfileSnapshot(const ProfileSnapshot&) = delete;
  ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

  // What reading found (a missing file reads as an empty one and is no
  // failure); a file that could not be read is an empty document.
  const FileOutcome& Reading() const { return reading_; }
  const ProfileDocument& Document() const { return document_; }

  // The snapshot that answers for path now, if any.
  static const ProfileSnapshot* For(const std::string& path);

 private:
  std::string path_;
  ProfileDocument document_;
  FileOutcome reading_;
  const ProfileSnapshot* previous_;
};

// The private-profile functions. Each reads (or rewrites) the file at path,
// unless a ProfileSnapshot of that path is alive.

// The value of a key into buffer (size bytes, terminator included: at most
// size - 1 characters, always terminated); defaultText when the file, section
// or key is missing. Returns the number of characters copied.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                                    char* buffer, std::size_t size, const std::string& path);

// The value of a key as a decimal integer (leading blanks, sign, digits up to
// the first other character; no digits gives 0); defaultValue when missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path);

// Writes one key (load, set, commit). Nonzero when the file was written.
int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const std::string& path);
