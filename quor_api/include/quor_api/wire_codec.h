// Byte layout of bridge calls: the values both the App's binding and libquor_api read and write.
#pragma once

// Values follow one another with no padding, tags or terminator; integers are
// little-endian (the host order on every processor we ship for). Texts and byte lists
// carry a 4-byte length. Text received is checked strictly: malformed UTF-8 is a
// DecodeError, never passed on.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the bridge layout assumes a little-endian host");

namespace quor::wire {

// Reply outcomes: the first byte of every reply and stream message.
enum class Outcome : std::uint8_t { Success = 0, Error = 1, EndOfStream = 2, Panic = 3 };

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

struct VectorSink {
  std::vector<std::uint8_t> bytes;
  void append(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
};

template <class Sink>
class BasicWriter {
 public:
  explicit BasicWriter(Sink& sink) : sink_(sink) {}

  void boolean(bool value) { u8(value ? 1 : 0); }
  void u8(std::uint8_t value) { sink_.append(&value, 1); }
  void i32(std::int32_t value) { sink_.append(&value, 4); }
  void u32(std::uint32_t value) { sink_.append(&value, 4); }
  void i64(std::int64_t value) { sink_.append(&value, 8); }
  void u64(std::uint64_t value) { sink_.append(&value, 8); }
  void size(std::uint64_t value) { u64(value); }
  void outcome(Outcome value) { u8(static_cast<std::uint8_t>(value)); }

  // Writes the text as given when it is valid UTF-8, otherwise with U+FFFD in place
  // of each malformed sequence, so the reader's strict check never trips on our output.
  void text(std::string_view value) {
    if (isValidUtf8(value)) return rawText(value);
    const std::string clean = sanitizeUtf8(value);
    rawText(clean);
  }
  void text(std::u16string_view value) { rawText(utf16ToUtf8(value)); }

  void bytes(const void* data, std::size_t size) {
    lengthPrefix(size);
    sink_.append(data, size);
  }
  void bytes(const std::vector<std::uint8_t>& value) { bytes(value.data(), value.size()); }

  template <class T, class F>
  void optional(const std::optional<T>& value, F&& write) {
    boolean(value.has_value());
    if (value) write(*value);
  }

  void count(std::size_t n) { lengthPrefix(n); }

 private:
  void rawText(std::string_view value) {
    lengthPrefix(value.size());
    sink_.append(value.data(), value.size());
  }
  void lengthPrefix(std::size_t n) {
    if (n > 0x7fffffffu) throw std::length_error("bridge value longer than 2 GiB");
    i32(static_cast<std::int32_t>(n));
  }

  Sink& sink_;
};

using Writer = BasicWriter<VectorSink>;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool boolean() { return u8() != 0; }
  std::uint8_t u8() { return *take(1); }
  std::int32_t i32() { return load<std::int32_t>(); }
  std::uint32_t u32() { return load<std::uint32_t>(); }
  std::int64_t i64() { return load<std::int64_t>(); }
  std::uint64_t u64() { return load<std::uint64_t>(); }
  std::uint64_t size() { return u64(); }

  std::string text() {
    const std::size_t n = length();
    const auto* p = take(n);
    std::string value(reinterpret_cast<const char*>(p), n);
    if (!isValidUtf8(value)) throw DecodeError("malformed UTF-8 in bridge text");
    return value;
  }

  std::vector<std::uint8_t> bytes() {
    const std::size_t n = length();
    const auto* p = take(n);
    return std::vector<std::uint8_t>(p, p + n);
  }

  template <class F>
  auto optional(F&& read) -> std::optional<decltype(read())> {
    if (!boolean()) return std::nullopt;
    return read();
  }

  std::size_t count() { return length(); }

  std::size_t remaining() const { return size_ - offset_; }
  const std::uint8_t* rest() const { return data_ + offset_; }

 private:
  std::size_t length() {
    const std::int32_t n = i32();
    if (n < 0) throw DecodeError("negative length in bridge message");
    return static_cast<std::size_t>(n);
  }

  const std::uint8_t* take(std::size_t n) {
    if (n > size_ - offset_) throw DecodeError("bridge message ended early");
    const auto* p = data_ + offset_;
    offset_ += n;
    return p;
  }

  template <class T>
  T load() {
    T value;
    std::memcpy(&value, take(sizeof(T)), sizeof(T));
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// ---- UTF-8 helpers (inline so both sides share one definition) ----

namespace detail {
// Length of the well-formed sequence at text[i], or 0 when it is malformed.
inline std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF)
    n = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0)
      lo = 0xA0;
    else if (b0 == 0xED)
      hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0)
      lo = 0x90;
    else if (b0 == 0xF4)
      hi = 0x8F;
  } else
    return 0;
  if (i + n > text.size()) return 0;
  const unsigned char b1 = byte(i + 1);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80)
    out += static_cast<char>(c);
  else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace detail

inline bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = detail::utf8SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

inline std::string sanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = detail::utf8SequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

inline std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      const char32_t c =
          0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      detail::appendUtf8(out, c);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF)
      detail::appendUtf8(out, 0xFFFD);
    else
      detail::appendUtf8(out, u);
  }
  return out;
}

}  // namespace quor::wire
