// Writing the settings file: any bytes as the file, then a list of writes.
//
// Input: the file's bytes, then for each write "@@@" section "@@@" key "@@@"
// value. After the writes (each one a whole load, set and crash-safe commit)
// the last value written to a key reads back (without the CR, LF and NUL the
// writer leaves out), every other key reads as before and no key appears that
// nobody wrote, every line not rewritten stays byte for byte, and no line that
// the writes touched holds a CR or a NUL.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/profile.h"

namespace {

const std::string& FilePath() {
  static const std::string path = FuzzFolder() + "/write.ini";
  return path;
}

// Names these checks leave out: a NUL ends a C string early.
bool Unreadable(const Write& w) {
  return w.section.find('\0') != std::string::npos || w.key.find('\0') != std::string::npos;
}

// A name the writer must refuse: empty once blanks are removed, starting with
// ";" or "[" (its line would read as a comment or a header), holding a line
// break or NUL, a key holding "=", or a section holding "]".
bool Refused(const std::string& name, char forbidden) {
  const std::string trimmed = ReferenceTrim(name);
  return trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[' ||
         name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
         name.find(forbidden) != std::string::npos;
}

// A key as the file spells it (UTF-8, trimmed, folded): what a write's names
// are matched against.
using Slot = std::pair<std::string, std::string>;

Slot SlotOf(const ReferenceEntry& e) { return {ReferenceFold(e.section), ReferenceFold(e.key)}; }

Slot SlotOf(const Write& w) {
  return {ReferenceFold(ReferenceTrim(Cp1252ToUtf8(w.section))), ReferenceFold(ReferenceTrim(Cp1252ToUtf8(w.key)))};
}

std::string WithoutBreaks(const std::string& value) {
  std::string clean;
  for (char c : value) {
    if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
  }
  return clean;
}

// Each line of the old file that was not rewritten appears in the new one,
// in the same order and byte for byte (a last line without an end may gain
// one); a rewritten key line keeps everything up to its value. Lines of the
// new file that match no old line are returned through `added`.
bool OldLinesKept(const std::vector<ReferenceLine>& before, const std::vector<ReferenceLine>& after,
                  const std::vector<bool>& rewritten, std::vector<bool>& added) {
  added.assign(after.size(), true);
  std::size_t j = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const ReferenceLine& old = before[i];
    std::string keep = old.text;
    if (rewritten[i]) {
      std::size_t valueStart = keep.find('=') + 1;
      while (valueStart < keep.size() && (keep[valueStart] == ' ' || keep[valueStart] == '\t')) ++valueStart;
      keep.resize(valueStart);
    }
    bool matched = false;
    for (; j < after.size() && !matched; ++j) {
      const ReferenceLine& line = after[j];
      const bool text = rewritten[i] ? line.text.compare(0, keep.size(), keep) == 0 : line.text == old.text;
      const bool ending = old.ending.empty() || line.ending == old.ending;
      if (text && ending) {
        matched = true;
        added[j] = rewritten[i];  // a rewritten line counts as touched
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFuzzClock();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [file, writes] = SplitWrites(std::string_view(reinterpret_cast<const char*>(data), size));
  if (writes.size() > 40) return -1;  // not worth the disk; keeps each run quick
  WriteBytes(FilePath(), file);
  const std::vector<ReferenceEntry> before = ReferenceEntries(file);

  std::map<Slot, std::string> expected;
  for (const ReferenceEntry& e : before) expected[SlotOf(e)] = e.value;
  std::map<Slot, std::string> written;
  for (const Write& w : writes) {
    if (Unreadable(w)) continue;
    const bool refused = Refused(w.section, ']') || Refused(w.key, '=');
    const int result = WritePrivateProfileString(w.section.c_str(), w.key.c_str(), w.value.c_str(), FilePath());
    FUZZ_CHECK((result != 0) == !refused, "[%s] %s: result %d", w.section.c_str(), w.key.c_str(), result);
    if (refused) continue;
    // The value goes in as a C string, without CR, LF and NUL.
    written[SlotOf(w)] = WithoutBreaks(w.value.substr(0, w.value.find('\0')));
  }
  for (const auto& [slot, value] : written) expected[slot] = value;

  const std::string after = ReadBytes(FilePath());
  const std::vector<ReferenceEntry> entries = ReferenceEntries(after);
  std::map<Slot, std::string> found;
  for (const ReferenceEntry& e : entries) found[SlotOf(e)] = e.value;
  for (const auto& [slot, value] : expected) {
    const auto it = found.find(slot);
    FUZZ_CHECK(it != found.end(), "[%s] %s is gone", slot.first.c_str(), slot.second.c_str());
    FUZZ_CHECK(it->second == value, "[%s] %s reads \"%s\", expected \"%s\"", slot.first.c_str(),
               slot.second.c_str(), it->second.c_str(), value.c_str());
  }
  FUZZ_CHECK(found.size() == expected.size(), "%zu keys in the file, %zu expected", found.size(), expected.size());

  // The program's own reader agrees with the reference on every written key.
  for (const Write& w : writes) {
    if (Unreadable(w)) continue;
    if (Refused(w.section, ']') || Refused(w.key, '=')) continue;
    std::vector<char> buffer(after.size() + 2);
    GetPrivateProfileString(w.section.c_str(), w.key.c_str(), "\x01missing", buffer.data(), buffer.size(), FilePath());
    FUZZ_CHECK(std::string(buffer.data()) == written[SlotOf(w)],
               "[%s] %s: the program reads \"%s\"", w.section.c_str(), w.key.c_str(), buffer.data());
  }

  // Lines: the old ones kept, the touched ones clean.
  const std::vector<ReferenceLine> oldLines = ReferenceLines(file);
  const std::vector<ReferenceLine> newLines = ReferenceLines(after);
  std::vector<bool> rewritten(oldLines.size(), false);
  for (const ReferenceEntry& e : before) {
    if (written.count(SlotOf(e))) rewritten[e.line] = true;
  }
  std::vector<bool> added;
  FUZZ_CHECK(OldLinesKept(oldLines, newLines, rewritten, added), "a line of the old file was changed or lost");
  for (std::size_t j = 0; j < newLines.size(); ++j) {
    if (!added[j]) continue;
    FUZZ_CHECK(newLines[j].text.find_first_of(std::string_view("\r\0", 2)) == std::string::npos,
               "line %zu holds a CR or NUL", j);
  }
  const bool bom = file.compare(0, 3, "\xEF\xBB\xBF") == 0;
  FUZZ_CHECK(bom == (after.compare(0, 3, "\xEF\xBB\xBF") == 0), "byte-order mark");
  return 0;
}
