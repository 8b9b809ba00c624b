// Text buffers with a fixed maximum length, as every text of the program has
// one (59 characters for the title template, 80 for a status line, ...).
// The bytes are Windows-1252; nothing here ever allocates, and an append that
// does not fit stores what fits and reports the loss instead of overrunning.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t Capacity>
class FixedText {
 public:
  static constexpr std::size_t capacity = Capacity;  // characters, terminator excluded

  FixedText() = default;
  FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose

  // Replaces the text; returns false when it had to be cut to the capacity.
  bool Assign(std::string_view text) {
    length_ = 0;
    bytes_[0] = '\0';
    return Append(text);
  }

  // Appends as much of the text as fits; returns false when something was cut.
  bool Append(std::string_view text) {
    const std::size_t room = Capacity - length_;
    if (text.size() <= room) {
      // Whole, as nearly always: with a length known when compiled (a
      // literal, a character) the copy is a few moves instead of a call.
      if (!text.empty()) std::memcpy(bytes_ + length_, text.data(), text.size());
      length_ += text.size();
      bytes_[length_] = '\0';
      return true;
    }
    std::memcpy(bytes_ + length_, text.data(), room);  // text is not empty here
    length_ = Capacity;
    bytes_[length_] = '\0';
    return false;
  }

  bool Append(char c) { return Append(std::string_view(&c, 1)); }

  void Clear() { Assign({}); }

  std::string_view View() const { return {bytes_, length_}; }
  std::string String() const { return std::string(View()); }
  const char* CStr() const { return bytes_; }
  std::size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.View() == b.View(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }

 private:
  char bytes_[Capacity + 1] = {};
  std::size_t length_ = 0;
};
