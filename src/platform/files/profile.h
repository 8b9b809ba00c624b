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
// - Lines end in LF or CR LF; a rewritten file keeps the line ends it had and
//   gives new lines the style of its first line. A new file uses LF, the
//   convention of the system. A UTF-8 byte-order mark at the start is kept.
// - A value never carries CR, LF or NUL into the file: they are left out, so
//   no value can start a line (or a section) of its own.
// - In a file with the same section twice, the first one is used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of one INI file, held in memory between one Load and one Commit, so
// that many writes cost one crash-safe rewrite of the file.
class ProfileDocument {
 public:
  // Reads the file at path. A missing file is an empty document; false (and
  // an empty document) when the file is there but cannot be read.
  bool Load(const std::string& path);

  // Takes the file's bytes directly.
  void Parse(std::string_view bytes);

  // A key's value in Windows-1252; nothing when the section or key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets a key (value in Windows-1252). False only for a name that cannot be
  // written: empty, or holding CR, LF or NUL, or a key holding "=", or a
  // section holding "]".
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes as Commit would write them.
  std::string Text() const;

  // Writes the document to path crash-safely (see ReplaceFileSafely): the
  // file is then either wholly the old one or wholly the new one.
  bool Commit(const std::string& path) const;

 private:
  struct Line {
    std::string text;    // the line without its end, as in the file
    std::string ending;  // "\n", "\r\n" or "" (the last line of a file without one)
  };
  struct Found {
    std::size_t sectionLine = 0;  // index of the section's header line
    std::size_t endLine = 0;      // one past the section's last key line
    std::optional<std::size_t> keyLine;
    bool sectionFound = false;
  };
  Found Find(std::string_view section, std::string_view key) const;
  void InsertLine(std::size_t at, std::string text);

  std::string byteOrderMark_;
  std::vector<Line> lines_;
  std::string newline_ = "\n";
};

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
