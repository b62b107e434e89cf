// Framing of the core socket: a 4-byte big-endian length, then that many bytes of one frame.
#pragma once

// Shared by the socket server in libquor_api and by TarnwickCore; both sides refuse a
// length over kMaxFrameBytes, so a broken or hostile peer cannot make us allocate
// without bound. Large answers travel as spill files and never come near the cap.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quor::frame {

inline constexpr std::size_t kHeaderBytes = 4;
inline constexpr std::uint32_t kMaxFrameBytes = 16u * 1024u * 1024u;

inline void writeHeader(std::uint8_t* out, std::uint32_t length) {
  out[0] = static_cast<std::uint8_t>(length >> 24);
  out[1] = static_cast<std::uint8_t>(length >> 16);
  out[2] = static_cast<std::uint8_t>(length >> 8);
  out[3] = static_cast<std::uint8_t>(length);
}

inline std::uint32_t readHeader(const std::uint8_t* in) {
  return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) | (std::uint32_t{in[2]} << 8) |
         std::uint32_t{in[3]};
}

// One frame with its header, ready to write; the caller checks the cap first.
inline std::string encode(std::string_view payload) {
  std::string out(kHeaderBytes + payload.size(), '\0');
  writeHeader(reinterpret_cast<std::uint8_t*>(out.data()),
              static_cast<std::uint32_t>(payload.size()));
  std::memcpy(out.data() + kHeaderBytes, payload.data(), payload.size());
  return out;
}

// Cuts a byte stream into frames. Feed whatever the socket returned, then call next()
// until it stops yielding; partial headers and bodies stay buffered between feeds.
class FrameReader {
 public:
  enum class Status { Frame, NeedMore, TooLarge };

  void feed(const std::uint8_t* data, std::size_t size) {
    buffer_.insert(buffer_.end(), data, data + size);
  }

  Status next(std::vector<std::uint8_t>& frame) {
    const std::size_t available = buffer_.size() - offset_;
    if (available < kHeaderBytes) return compact(), Status::NeedMore;
    const std::uint32_t length = readHeader(buffer_.data() + offset_);
    if (length > kMaxFrameBytes) {
      rejected_ = length;
      return Status::TooLarge;
    }
    if (available - kHeaderBytes < length) return compact(), Status::NeedMore;
    const auto* begin = buffer_.data() + offset_ + kHeaderBytes;
    frame.assign(begin, begin + length);
    offset_ += kHeaderBytes + length;
    return Status::Frame;
  }

  // The length of the frame that next() refused.
  std::uint32_t rejectedLength() const { return rejected_; }
  std::size_t buffered() const { return buffer_.size() - offset_; }

 private:
  // Drops consumed bytes once per batch, not once per frame, so a burst of small
  // frames is not quadratic.
  void compact() {
    if (offset_ == 0) return;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset_));
    offset_ = 0;
  }

  std::vector<std::uint8_t> buffer_;
  std::size_t offset_ = 0;
  std::uint32_t rejected_ = 0;
};

}  // namespace quor::frame
