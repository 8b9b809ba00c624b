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

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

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

bool ProfileDocument::Load(const std::string& path) {
  std::string bytes;
  const FileReadResult result = ReadWholeFile(path, bytes);
  Parse(bytes);
  return result != FileReadResult::Failed;
}

void ProfileDocument::Parse(std::string_view bytes) {
  byteOrderMark_.clear();
  lines_.clear();
  newline_ = "\n";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  bool styleKnown = false;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      lines_.push_back({std::string(bytes), ""});
      break;
    }
    const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
    const std::size_t end = crlf ? lf - 1 : lf;
    lines_.push_back({std::string(bytes.substr(0, end)), crlf ? "\r\n" : "\n"});
    if (!styleKnown) newline_ = lines_.back().ending;
    styleKnown = true;
    bytes.remove_prefix(lf + 1);
  }
}

ProfileDocument::Found ProfileDocument::Find(std::string_view section, std::string_view key) const {
  Found found;
  const std::string fileSection = Cp1252ToUtf8(section);
  const std::string fileKey = Cp1252ToUtf8(key);
  std::size_t i = 0;
  for (; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (name && SameName(*name, Trim(fileSection))) break;
  }
  if (i == lines_.size()) return found;
  found.sectionFound = true;
  found.sectionLine = i;
  found.endLine = i + 1;
  for (++i; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    const auto name = KeyName(lines_[i].text);
    if (!name) continue;
    found.endLine = i + 1;
    if (!found.keyLine && SameName(*name, Trim(fileKey))) found.keyLine = i;
  }
  return found;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section,
                                                std::string_view key) const {
  const Found found = Find(section, key);
  if (!found.keyLine) return std::nullopt;
  return Utf8ToCp1252(ValueOf(lines_[*found.keyLine].text));
}

void ProfileDocument::InsertLine(std::size_t at, std::string text) {
  // The line before the new one may be the file's last, without a line end.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newline_});
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!NameIsWritable(section, ']') || !NameIsWritable(key, '=')) return false;
  const std::string fileValue = FileValue(value);
  const Found found = Find(section, key);
  if (found.keyLine) {
    // Keep the key as the user spelled it and the blanks after "=".
    std::string& text = lines_[*found.keyLine].text;
    std::size_t valueStart = text.find('=') + 1;
    while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
    text = text.substr(0, valueStart) + fileValue;
    return true;
  }
  std::string line = Cp1252ToUtf8(Trim(key)) + "=" + fileValue;
  if (found.sectionFound) {
    InsertLine(found.endLine, std::move(line));
    return true;
  }
  // A new section goes at the end, after a blank line that sets it apart.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) InsertLine(lines_.size(), "");
  InsertLine(lines_.size(), "[" + Cp1252ToUtf8(Trim(section)) + "]");
  InsertLine(lines_.size(), std::move(line));
  return true;
}

std::string ProfileDocument::Text() const {
  std::string bytes = byteOrderMark_;
  for (const Line& line : lines_) {
    bytes += line.text;
    bytes += line.ending;
  }
  return bytes;
}

bool ProfileDocument::Commit(const std::string& path) const {
  return ReplaceFileSafely(path, Text());
}

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                                    char* buffer, std::size_t size, const std::string& path) {
  if (buffer == nullptr || size == 0) return 0;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr) {
    ProfileDocument document;
    document.Load(path);  // an unreadable file reads as a missing one
    value = document.Get(section, key);
  }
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
  ProfileDocument document;
  document.Load(path);
  const std::optional<std::string> value = document.Get(section, key);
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
