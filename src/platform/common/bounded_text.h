// Text of at most Capacity bytes held in the object itself: the paths and names of the hosts
// that show their files as a DOS machine's, which keep them without the heap. A text that would
// outgrow its room keeps what fits and remembers that it was cut, so that a caller refuses the
// name rather than use a shorter one that may reach another file.
//
// Only the bytes in use are written: an object on the stack or in static storage touches no
// more of its room than its text, and a copy copies the text alone.
#pragma once
#include <stddef.h>
#include <string.h>

#include <string_view>

namespace platform::common {

// Asks for an object whose bytes are all zero, as a constant: one in static storage then lies
// in the program's zero-filled memory, written by nothing at start, and costs no page until it
// is used. Any other object leaves its rooms unwritten until they fill.
struct AllZero {};
inline constexpr AllZero allZero{};

template <size_t Capacity>
class BoundedText {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  BoundedText() { bytes_[0] = '\0'; }
  constexpr explicit BoundedText(AllZero) : bytes_{} {}
  BoundedText(const char* text) { assign(text); }  // NOLINT(google-explicit-constructor)
  BoundedText(const char* text, size_t length) { assign(text, length); }
  explicit BoundedText(std::string_view text) { assign(text.data(), text.size()); }
  BoundedText(const BoundedText& other) { copyFrom(other); }
  template <size_t Other>
  explicit BoundedText(const BoundedText<Other>& other) {
    assign(other.data(), other.size());
    cut_ = cut_ || other.cut();
  }
  BoundedText& operator=(const BoundedText& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  BoundedText& operator=(const char* text) { return assign(text); }
  BoundedText& operator=(std::string_view text) { return assign(text.data(), text.size()); }

  static constexpr size_t capacity() { return Capacity; }
  const char* c_str() const { return bytes_; }
  const char* data() const { return bytes_; }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  // True when some text given to it did not fit.
  bool cut() const { return cut_; }
  char operator[](size_t index) const { return bytes_[index]; }
  char back() const { return length_ == 0 ? '\0' : bytes_[length_ - 1]; }
  std::string_view view() const { return std::string_view(bytes_, length_); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)

  void clear() {
    length_ = 0;
    cut_ = false;
    bytes_[0] = '\0';
  }
  BoundedText& assign(const char* text, size_t length) {
    length_ = 0;
    cut_ = false;
    return append(text, length);
  }
  BoundedText& assign(const char* text) { return assign(text, strlen(text)); }
  BoundedText& append(const char* text, size_t length) {
    size_t fits = Capacity - length_;
    if (length > fits) {
      cut_ = true;
    } else {
      fits = length;
    }
    if (fits > 0) memmove(bytes_ + length_, text, fits);  // text may be null when empty
    length_ += fits;
    bytes_[length_] = '\0';
    return *this;
  }
  BoundedText& append(const char* text) { return append(text, strlen(text)); }
  BoundedText& append(std::string_view text) { return append(text.data(), text.size()); }
  BoundedText& append(char c) { return append(&c, 1); }
  template <size_t Other>
  BoundedText& append(const BoundedText<Other>& other) {
    append(other.data(), other.size());
    cut_ = cut_ || other.cut();
    return *this;
  }
  template <typename Text>
  BoundedText& operator+=(const Text& text) {
    return append(text);
  }
  // For a host call that writes a zero-terminated text itself, straight into the object: room
  // is where it writes, roomSize bytes with the terminating zero, and adoptRoom then takes what
  // was written there as the text (the text is empty unless something was).
  static constexpr size_t roomSize = Capacity + 1;
  char* room() {
    clear();
    return bytes_;
  }
  void adoptRoom() {
    bytes_[Capacity] = '\0';
    length_ = strlen(bytes_);
  }
  // Keeps the first length bytes (all of them when there are fewer).
  void truncate(size_t length) {
    if (length < length_) {
      length_ = length;
      bytes_[length_] = '\0';
    }
  }

  size_t find(char c, size_t from = 0) const {
    for (size_t i = from; i < length_; ++i) {
      if (bytes_[i] == c) return i;
    }
    return npos;
  }
  size_t rfind(char c) const {
    for (size_t i = length_; i > 0; --i) {
      if (bytes_[i - 1] == c) return i - 1;
    }
    return npos;
  }

  friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const BoundedText& a, const BoundedText& b) { return a.view() == b.view(); }
  friend bool operator<(const BoundedText& a, const BoundedText& b) { return a.view() < b.view(); }

 private:
  void copyFrom(const BoundedText& other) {
    length_ = other.length_;
    cut_ = other.cut_;
    memcpy(bytes_, other.bytes_, length_ + 1);
  }

  size_t length_ = 0;
  bool cut_ = false;
  char bytes_[Capacity + 1];
};

}  // namespace platform::common
