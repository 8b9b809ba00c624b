// The settings table in memory (ProfileDocument): any bytes as the file, then
// a list of writes, all in memory. After parsing and after every write, every
// key the text shows reads through the table's index as the reference reader
// reads it from the text, so does every name a write used and names made up
// from them, and a fresh parse of the text answers alike: an index that a
// write left behind its lines shows at once.
//
// Input: the file's bytes, then for each write "@@@" section "@@@" key "@@@"
// value (as profile_write).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/profile.h"

namespace {

// The same name in other ASCII case, as the table must find it too.
std::string OtherCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

void CheckName(const ProfileDocument& table, const ProfileDocument& fresh,
               const std::vector<ReferenceEntry>& entries, const std::string& section, const std::string& key) {
  const std::optional<std::string> got = table.Get(section, key);
  const std::optional<std::string> expected = ReferenceGet(entries, section, key);
  FUZZ_CHECK(got == expected, "[%s] %s: the table reads %s\"%s\", the text %s\"%s\"", section.c_str(), key.c_str(),
             got ? "" : "nothing ", got.value_or("").c_str(), expected ? "" : "nothing ",
             expected.value_or("").c_str());
  FUZZ_CHECK(fresh.Get(section, key) == got, "[%s] %s: a fresh parse reads otherwise", section.c_str(), key.c_str());
}

// Every key of the text, and the names used so far, read through the table.
void CheckTable(const ProfileDocument& table, const std::vector<std::pair<std::string, std::string>>& names) {
  const std::string text = table.Text();
  const std::vector<ReferenceEntry> entries = ReferenceEntries(text);
  ProfileDocument fresh;
  fresh.Parse(text);
  FUZZ_CHECK(fresh.Text() == text, "parsing the text and writing it again changed it");
  for (const ReferenceEntry& e : entries) {
    const std::string section = Utf8ToCp1252(e.section);
    const std::string key = Utf8ToCp1252(e.key);
    CheckName(table, fresh, entries, section, key);
    CheckName(table, fresh, entries, OtherCase(section), OtherCase(key));
  }
  for (const auto& [section, key] : names) {
    CheckName(table, fresh, entries, section, key);
    CheckName(table, fresh, entries, " " + OtherCase(section) + "\t", key + " ");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [file, writes] = SplitWrites(std::string_view(reinterpret_cast<const char*>(data), size));
  if (writes.size() > 64) return -1;
  ProfileDocument table;
  table.Parse(file);
  FUZZ_CHECK(table.Text() == file, "parsing and writing again changed the file");
  std::vector<std::pair<std::string, std::string>> names;
  CheckTable(table, names);
  for (const Write& w : writes) {
    const bool written = table.Set(w.section, w.key, w.value);
    names.emplace_back(w.section, w.key);
    if (written) {
      std::string clean;
      for (char c : w.value) {
        if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
      }
      FUZZ_CHECK(table.Get(w.section, w.key) == clean, "[%s] %s does not read back what was written",
                 w.section.c_str(), w.key.c_str());
    }
    CheckTable(table, names);
  }
  return 0;
}
