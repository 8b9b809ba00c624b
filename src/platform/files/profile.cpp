#include "platform/files/profile.h"

#include <cstring>

#include "platform/files/file_io.h"
#include "text/cp1252.h"
#include "text/number_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
  }
  return true;
}

std::size_t CountOf(char c, const char* data, std::size_t size) {
  std::size_t count = 0;
  for (const char* end = data + size; data < end; ++data, ++count) {
    data = static_cast<const char*>(std::memchr(data, c, static_cast<std::size_t>(end - data)));
    if (data == nullptr) break;
  }
  return count;
}

// Where the line that starts at `start` ends: its first CR or LF, or size.
// A text without CRs (`crs` false) is searched for LFs alone.
std::size_t LineEndAt(const char* data, std::size_t start, std::size_t size, bool crs) {
  const void* lf = std::memchr(data + start, '\n', size - start);
  const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
  if (!crs) return end;
  const void* cr = std::memchr(data + start, '\r', end - start);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : end;
}

bool StartsWithByteOrderMark(std::string_view bytes) {
  return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

// The bytes of the line end at `at` (before size): 2 for CR LF, else 1.
std::size_t LineEndLength(const char* data, std::size_t at, std::size_t size) {
  return data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? 2 : 1;
}

// FNV-1a of the name with bit 0x20 of every byte set, mixed with its owner
// in the index: a name in capitals hashes as in small letters, and the few
// other bytes it merges only meet in a slot, where SameName tells them apart.
std::uint32_t NameHash(std::uint32_t owner, std::string_view name) {
  std::uint32_t hash = 2166136261u ^ (owner * 0x9E3779B9u);
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c) | 0x20u;
    hash *= 16777619u;
  }
  return hash ^ (hash >> 15);
}

// A name handed in (Windows-1252) as the file holds it (UTF-8), trimmed.
std::string IndexName(std::string_view name) {
  return std::string(Trim(IsAscii(name) ? name : std::string_view(Cp1252ToUtf8(name))));
}

const ProfileSnapshot* newestSnapshot = nullptr;

// What a line is: a section header ("[name]") with its name, a "key=value"
// line with its key, or anything else (comments, blank and other lines).
enum class LineKind { kOther, kSection, kKey };
struct LineName {
  LineKind kind = LineKind::kOther;
  std::string_view name;
};

LineName ReadLineName(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  if (first == line.size() || line[first] == ';') return {};
  if (line[first] == '[') {
    const std::size_t close = line.find(']', first);
    if (close == std::string_view::npos) return {};
    return {LineKind::kSection, Trim(line.substr(first + 1, close - first - 1))};
  }
  const std::size_t equals = line.find('=', first);
  if (equals == std::string_view::npos) return {};
  std::string_view key = line.substr(first, equals - first);
  while (!key.empty() && IsBlank(key.back())) key.remove_suffix(1);
  if (key.empty()) return {};
  return {LineKind::kKey, key};
}

std::string_view ValueOf(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// The value as it goes into the file: no line breaks or NULs, quoted when
// reading would otherwise lose blanks or quotes at its ends.
std::string FileValue(std::string_view value) {
  std::string clean;
  clean.reserve(value.size() + 2);
  for (char c : value) {
    if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
  }
  const bool quote = !clean.empty() && (IsBlank(clean.front()) || IsBlank(clean.back()) ||
                                        (clean.size() >= 2 && clean.front() == '"' &&
                                         clean.back() == '"'));
  if (quote) clean = "\"" + clean + "\"";
  return Cp1252ToUtf8(clean);
}

bool NameIsWritable(std::string_view name, char forbidden) {
  const std::string_view trimmed = Trim(name);
  if (trimmed.empty()) return false;
  // A line starting with ';' reads as a comment and one with '[' as a section.
  if (trimmed.front() == ';' || trimmed.front() == '[') return false;
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         name.find(forbidden) == std::string_view::npos;
}

}  // namespace

FileOutcome ProfileDocument::Load(const std::string& path) {
  FileOutcome why;
  // The bytes are read into the document's own buffer, not copied there.
  missing_ = ReadWholeFile(path, text_, &why) == FileReadResult::Missing;
  TakeText();
  return why;
}

std::string_view ProfileDocument::EndText(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
  }
  return "";
}

ProfileDocument::Line ProfileDocument::LineAt(std::size_t offset, std::size_t length, LineEnd end) {
  return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), end};
}

std::string_view ProfileDocument::LineText(std::size_t line) const {
  return std::string_view(text_).substr(lines_[line].offset, lines_[line].length);
}

void ProfileDocument::Parse(std::string_view bytes) {
  text_.assign(bytes);
  TakeText();
}

void ProfileDocument::TakeText() {
  sourceHash_ = std::hash<std::string_view>{}(text_);
  byteOrderMark_ = StartsWithByteOrderMark(text_);
  if (byteOrderMark_) text_.erase(0, kByteOrderMark.size());
  lines_.clear();
  sections_.clear();
  newline_ = LineEnd::Lf;
  // Offsets and lengths are 32-bit: a text beyond that (no file the program
  // reads is over 1 MiB) keeps its first 4 GiB less one byte.
  if (text_.size() > kLargestText) text_.resize(kLargestText);
  const char* data = text_.data();
  const std::size_t size = text_.size();
  lines_.reserve(CountOf('\n', data, size) + 1);
  const bool crs = std::memchr(data, '\r', size) != nullptr;
  std::size_t start = 0;
  while (start < size) {
    const std::size_t at = LineEndAt(data, start, size, crs);
    if (at == size) {
      lines_.push_back(LineAt(start, size - start, LineEnd::None));
      break;
    }
    const std::size_t endLength = LineEndLength(data, at, size);
    const LineEnd end = data[at] == '\n' ? LineEnd::Lf : endLength == 2 ? LineEnd::CrLf : LineEnd::Cr;
    lines_.push_back(LineAt(start, at - start, end));
    if (lines_.size() == 1) newline_ = end;
    start = at + endLength;
  }
  IndexLines();
}

void ProfileDocument::IndexLines() {
  // At most half full with a name for every line: no growing while indexing.
  std::size_t slots = 16;
  while (slots < 2 * (lines_.size() + 1)) slots *= 2;
  index_.assign(slots, IndexSlot{});
  indexed_ = 0;
  bool reading = false;  // a section is being read that does not repeat a name
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineName line = ReadLineName(LineText(i));
    if (line.kind == LineKind::kSection) {
      reading = AddToIndex(kSectionOwner, line.name, sections_.size());
      if (reading) sections_.push_back({i, i + 1});
    } else if (reading && line.kind == LineKind::kKey) {
      sections_.back().endLine = i + 1;
      AddToIndex(static_cast<std::uint32_t>(sections_.size()), line.name, i);
    }
  }
}

std::string_view ProfileDocument::SlotName(const IndexSlot& slot) const {
  const std::size_t line =
      slot.owner == kSectionOwner ? sections_[slot.target].headerLine : slot.target;
  return ReadLineName(LineText(line)).name;
}

std::size_t ProfileDocument::FindSlot(std::uint32_t owner, std::string_view name,
                                      std::uint32_t hash) const {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const IndexSlot& slot = index_[i];
    if (slot.owner == 0) return i;
    if (slot.owner == owner && slot.hash == hash && SameName(SlotName(slot), name)) return i;
  }
}

void ProfileDocument::GrowIndex() {
  std::vector<IndexSlot> old(index_.empty() ? 16 : index_.size() * 2);
  old.swap(index_);
  const std::size_t mask = index_.size() - 1;
  for (const IndexSlot& slot : old) {
    if (slot.owner == 0) continue;
    std::size_t i = slot.hash & mask;
    while (index_[i].owner != 0) i = (i + 1) & mask;
    index_[i] = slot;
  }
}

bool ProfileDocument::AddToIndex(std::uint32_t owner, std::string_view name, std::size_t target) {
  if ((indexed_ + 1) * 2 > index_.size()) GrowIndex();
  const std::uint32_t hash = NameHash(owner, name);
  IndexSlot& slot = index_[FindSlot(owner, name, hash)];
  if (slot.owner != 0) return false;
  slot = {owner, hash, static_cast<std::uint32_t>(target)};
  ++indexed_;
  return true;
}

std::optional<std::size_t> ProfileDocument::Lookup(std::uint32_t owner,
                                                   std::string_view name) const {
  if (index_.empty()) return std::nullopt;
  const IndexSlot& slot = index_[FindSlot(owner, name, NameHash(owner, name))];
  if (slot.owner == 0) return std::nullopt;
  return slot.target;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section,
                                                std::string_view key) const {
  const auto found = Lookup(kSectionOwner, IndexName(section));
  if (!found) return std::nullopt;
  const auto line = Lookup(static_cast<std::uint32_t>(*found + 1), IndexName(key));
  if (!line) return std::nullopt;
  return Utf8ToCp1252(ValueOf(LineText(*line)));
}

ProfileDocument::LineEnd ProfileDocument::EndOfNewLine(std::size_t at,
                                                       std::string_view text) const {
  // A lone CR followed by an LF would read as one CR LF line end, and two
  // lines as one: an empty line after a CR ends in CR, a line before an
  // empty LF line ends in LF.
  const bool afterLoneCr = at > 0 && lines_[at - 1].end == LineEnd::Cr;
  const bool beforeEmptyLf =
      at < lines_.size() && lines_[at].length == 0 && lines_[at].end == LineEnd::Lf;
  if (text.empty() && newline_ == LineEnd::Lf && afterLoneCr) return LineEnd::Cr;
  if (newline_ == LineEnd::Cr && beforeEmptyLf) return LineEnd::Lf;
  return newline_;
}

void ProfileDocument::ReplaceLineText(std::size_t line, std::string_view text) {
  lines_[line] = LineAt(text_.size(), text.size(), lines_[line].end);
  text_.append(text);
}

void ProfileDocument::InsertLine(std::size_t at, std::string_view text) {
  // The line before the new one may be the file's last, without a line end.
  if (at > 0 && lines_[at - 1].end == LineEnd::None) lines_[at - 1].end = newline_;
  const Line line = LineAt(text_.size(), text.size(), EndOfNewLine(at, text));
  text_.append(text);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
  // Every line from `at` on moved one down; a section that ended at `at`
  // still ends there (a new key of its own is counted in by Set).
  for (Section& section : sections_) {
    if (section.headerLine >= at) ++section.headerLine;
    if (section.endLine > at) ++section.endLine;
  }
  for (IndexSlot& slot : index_) {
    if (slot.owner != 0 && slot.owner != kSectionOwner && slot.target >= at) ++slot.target;
  }
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!NameIsWritable(section, ']') || !NameIsWritable(key, '=')) return false;
  const std::string fileValue = FileValue(value);
  const std::string sectionName = IndexName(section);
  const std::string keyName = IndexName(key);
  const std::string keyLine = keyName + "=" + fileValue;
  // Every text a Set adds goes to the end of the buffer, whose offsets are 32-bit.
  if (text_.size() + keyLine.size() + sectionName.size() + 2 > kLargestText) return false;
  if (const auto found = Lookup(kSectionOwner, sectionName)) {
    const auto owner = static_cast<std::uint32_t>(*found + 1);
    if (const auto line = Lookup(owner, keyName)) {
      // Keep the key as the user spelled it and the blanks after "=".
      const std::string_view text = LineText(*line);
      std::size_t valueStart = text.find('=') + 1;
      while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
      ReplaceLineText(*line, std::string(text.substr(0, valueStart)) + fileValue);
      return true;
    }
    // After the section's last key line; its end moves past the new line.
    const std::size_t at = sections_[*found].endLine;
    InsertLine(at, keyLine);
    AddToIndex(owner, keyName, at);
    sections_[*found].endLine = at + 1;
    return true;
  }
  // A new section goes at the end, after a blank line that sets it apart.
  if (!lines_.empty() && !Trim(LineText(lines_.size() - 1)).empty()) InsertLine(lines_.size(), "");
  const std::size_t header = lines_.size();
  InsertLine(header, "[" + sectionName + "]");
  InsertLine(header + 1, keyLine);
  sections_.push_back({header, header + 2});
  AddToIndex(kSectionOwner, sectionName, sections_.size() - 1);
  AddToIndex(static_cast<std::uint32_t>(sections_.size()), keyName, header + 1);
  return true;
}

std::string ProfileDocument::Text() const {
  std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
  for (const Line& line : lines_) size += line.length + 2;
  std::string bytes;
  bytes.reserve(size);
  if (byteOrderMark_) bytes = kByteOrderMark;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    bytes += LineText(i);
    bytes += EndText(lines_[i].end);
  }
  return bytes;
}

FileOutcome ProfileDocument::Commit(const std::string& path) const {
  return ReplaceFileSafely(path, Text());
}

ProfileSnapshot::ProfileSnapshot(std::string path)
    : path_(std::move(path)), previous_(newestSnapshot) {
  reading_ = document_.Load(path_);
  newestSnapshot = this;
}

ProfileSnapshot::~ProfileSnapshot() { newestSnapshot = previous_; }

const ProfileSnapshot* ProfileSnapshot::For(const std::string& path) {
  for (const ProfileSnapshot* s = newestSnapshot; s != nullptr; s = s->previous_) {
    if (s->path_ == path) return s;
  }
  return nullptr;
}

namespace {

// One key's value straight from a file's bytes, as a document of them would
// answer (the first section of the name, the first key of the name in it),
// without indexing the lines that come after.
std::optional<std::string> FindValue(std::string_view bytes, std::string_view section,
                                     std::string_view key) {
  if (StartsWithByteOrderMark(bytes)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string sectionName = IndexName(section);
  const std::string keyName = IndexName(key);
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  const bool crs = std::memchr(data, '\r', size) != nullptr;
  bool inSection = false;
  for (std::size_t start = 0; start < size;) {
    const std::size_t at = LineEndAt(data, start, size, crs);
    const std::string_view line = bytes.substr(start, at - start);
    const LineName name = ReadLineName(line);
    if (name.kind == LineKind::kSection) {
      if (inSection) return std::nullopt;  // the first section of the name ended
      inSection = SameName(name.name, sectionName);
    } else if (inSection && name.kind == LineKind::kKey && SameName(name.name, keyName)) {
      return Utf8ToCp1252(ValueOf(line));
    }
    if (at == size) break;
    start = at + LineEndLength(data, at, size);
  }
  return std::nullopt;
}

// The value of a key, from a snapshot of path or from the file itself.
std::optional<std::string> ReadKey(const char* section, const char* key, const std::string& path) {
  if (const ProfileSnapshot* snapshot = ProfileSnapshot::For(path)) {
    return snapshot->Document().Get(section, key);
  }
  std::string bytes;
  ReadWholeFile(path, bytes);  // an unreadable file reads as a missing one
  return FindValue(bytes, section, key);
}

}  // namespace

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                                    char* buffer, std::size_t size, const std::string& path) {
  if (buffer == nullptr || size == 0) return 0;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr) value = ReadKey(section, key, path);
  const std::string_view text =
      value ? std::string_view(*value) : std::string_view(defaultText ? defaultText : "");
  const std::size_t count = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path) {
  if (section == nullptr || key == nullptr) return defaultValue;
  const std::optional<std::string> value = ReadKey(section, key, path);
  if (!value) return defaultValue;
  return ReadDecimalNumber(*value, value->size());
}

int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const std::string& path) {
  if (section == nullptr || key == nullptr || value == nullptr) return 0;
  ProfileDocument document;
  if (!document.Load(path)) return 0;
  if (!document.Set(section, key, value)) return 0;
  return document.Commit(path) ? 1 : 0;
}
