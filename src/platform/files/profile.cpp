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

// A name as the index holds it: names match without regard to ASCII case.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// A name handed in (Windows-1252) as the index holds it (UTF-8, as in the file).
std::string IndexName(std::string_view name) { return Folded(Trim(Cp1252ToUtf8(name))); }

const ProfileSnapshot* newestSnapshot = nullptr;

// The name of a section header line ("[name]"), or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing (comments, blank and other lines).
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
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
  std::string bytes;
  FileOutcome why;
  missing_ = ReadWholeFile(path, bytes, &why) == FileReadResult::Missing;
  Parse(bytes);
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

void ProfileDocument::Parse(std::string_view bytes) {
  sourceHash_ = std::hash<std::string_view>{}(bytes);
  byteOrderMark_.clear();
  lines_.clear();
  newline_ = LineEnd::Lf;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  while (!bytes.empty()) {
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos) {
      lines_.push_back({std::string(bytes), LineEnd::None});
      break;
    }
    LineEnd end = LineEnd::Lf;
    if (bytes[at] == '\r') end = at + 1 < bytes.size() && bytes[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
    lines_.push_back({std::string(bytes.substr(0, at)), end});
    if (lines_.size() == 1) newline_ = end;
    bytes.remove_prefix(at + (end == LineEnd::CrLf ? 2 : 1));
  }
  IndexLines();
}

void ProfileDocument::IndexLines() {
  sections_.clear();
  Section* current = nullptr;  // the section being read, unless it repeats a name
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i].text)) {
      const auto [entry, isNew] = sections_.try_emplace(Folded(*name));
      current = isNew ? &entry->second : nullptr;
      if (current != nullptr) {
        current->headerLine = i;
        current->endLine = i + 1;
      }
      continue;
    }
    if (current == nullptr) continue;
    if (const auto key = KeyName(lines_[i].text)) {
      current->endLine = i + 1;
      current->keys.try_emplace(Folded(*key), i);
    }
  }
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const {
  const auto found = sections_.find(IndexName(section));
  return found == sections_.end() ? nullptr : &found->second;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section,
                                                std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const auto line = found->keys.find(IndexName(key));
  if (line == found->keys.end()) return std::nullopt;
  return Utf8ToCp1252(ValueOf(lines_[line->second].text));
}

ProfileDocument::LineEnd ProfileDocument::EndOfNewLine(std::size_t at, std::string_view text) const {
  // A lone CR followed by an LF would read as one CR LF line end, and two
  // lines as one: an empty line after a CR ends in CR, a line before an
  // empty LF line ends in LF.
  const bool afterLoneCr = at > 0 && lines_[at - 1].end == LineEnd::Cr;
  const bool beforeEmptyLf = at < lines_.size() && lines_[at].text.empty() && lines_[at].end == LineEnd::Lf;
  if (text.empty() && newline_ == LineEnd::Lf && afterLoneCr) return LineEnd::Cr;
  if (newline_ == LineEnd::Cr && beforeEmptyLf) return LineEnd::Lf;
  return newline_;
}

void ProfileDocument::InsertLine(std::size_t at, std::string text) {
  // The line before the new one may be the file's last, without a line end.
  if (at > 0 && lines_[at - 1].end == LineEnd::None) lines_[at - 1].end = newline_;
  const LineEnd end = EndOfNewLine(at, text);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), end});
  // Every line from `at` on moved one down; a section that ended at `at`
  // still ends there (a new key of its own is counted in by Set).
  for (auto& [name, section] : sections_) {
    if (section.headerLine >= at) ++section.headerLine;
    if (section.endLine > at) ++section.endLine;
    for (auto& [key, line] : section.keys) {
      if (line >= at) ++line;
    }
  }
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!NameIsWritable(section, ']') || !NameIsWritable(key, '=')) return false;
  const std::string fileValue = FileValue(value);
  const std::string keyName = IndexName(key);
  if (const auto found = sections_.find(IndexName(section)); found != sections_.end()) {
    Section& known = found->second;
    if (const auto line = known.keys.find(keyName); line != known.keys.end()) {
      // Keep the key as the user spelled it and the blanks after "=".
      std::string& text = lines_[line->second].text;
      std::size_t valueStart = text.find('=') + 1;
      while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
      text = text.substr(0, valueStart) + fileValue;
      return true;
    }
    // After the section's last key line; its end moves past the new line.
    const std::size_t at = known.endLine;
    InsertLine(at, Cp1252ToUtf8(Trim(key)) + "=" + fileValue);
    known.keys.emplace(keyName, at);
    known.endLine = at + 1;
    return true;
  }
  // A new section goes at the end, after a blank line that sets it apart.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) InsertLine(lines_.size(), "");
  Section added;
  added.headerLine = lines_.size();
  InsertLine(lines_.size(), "[" + Cp1252ToUtf8(Trim(section)) + "]");
  InsertLine(lines_.size(), Cp1252ToUtf8(Trim(key)) + "=" + fileValue);
  added.endLine = lines_.size();
  added.keys.emplace(keyName, added.headerLine + 1);
  sections_.emplace(IndexName(section), std::move(added));
  return true;
}

std::string ProfileDocument::Text() const {
  std::string bytes = byteOrderMark_;
  for (const Line& line : lines_) {
    bytes += line.text;
    bytes += EndText(line.end);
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

// The value of a key, from a snapshot of path or from the file itself.
std::optional<std::string> ReadKey(const char* section, const char* key, const std::string& path) {
  if (const ProfileSnapshot* snapshot = ProfileSnapshot::For(path)) {
    return snapshot->Document().Get(section, key);
  }
  ProfileDocument document;
  document.Load(path);  // an unreadable file reads as a missing one
  return document.Get(section, key);
}

}  // namespace

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                                    char* buffer, std::size_t size, const std::string& path) {
  if (buffer == nullptr || size == 0) return 0;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr) value = ReadKey(section, key, path);
  const std::string_view text = value ? std::string_view(*value)
                                      : std::string_view(defaultText ? defaultText : "");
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
