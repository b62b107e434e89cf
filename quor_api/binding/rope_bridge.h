// RopeBridge and RopeUpload: the App's binding of the library's text rope, with EditorOpenError.
#pragma once

// Offsets, lengths and line numbers count Unicode scalars. Synchronous calls block the
// caller (the editor's event loop) for microseconds; building from bytes or a file,
// uploads and utf8Bytes complete later on the calling scheduler. A released handle
// throws BridgeHandleReleased and sends nothing.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge_handle.h"
#include "platform/async/future.h"

namespace tw::quor {

enum class EditorOpenErrorKind { notFound, notUtf8, unreadable };

class EditorOpenError : public std::runtime_error {
 public:
  EditorOpenError(EditorOpenErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind(kind) {}
  EditorOpenErrorKind kind;
  std::string message() const { return what(); }
};

class RopeBridgeImpl;

class RopeBridge : public BridgeHandle {
 public:
  using BridgeHandle::BridgeHandle;

  static std::shared_ptr<RopeBridgeImpl> create(const std::string& text);
  static async::Future<std::shared_ptr<RopeBridgeImpl>> fromUtf8(const std::uint8_t* data,
                                                                 std::size_t size);
  static async::Future<std::shared_ptr<RopeBridgeImpl>> fromUtf8(
      const std::vector<std::uint8_t>& bytes) {
    return fromUtf8(bytes.data(), bytes.size());
  }
  static async::Future<std::shared_ptr<RopeBridgeImpl>> openFile(const std::string& path);
};

class RopeBridgeImpl final : public RopeBridge {
 public:
  using RopeBridge::RopeBridge;

  std::string getText() const;
  async::Future<std::vector<std::uint8_t>> utf8Bytes() const;
  std::uint64_t lenChars() const;
  std::uint64_t lenLines() const;
  std::string line(std::uint64_t lineIdx) const;
  std::uint64_t lineToChar(std::uint64_t lineIdx) const;
  std::uint64_t charToLine(std::uint64_t charIdx) const;
  std::string slice(std::uint64_t start, std::uint64_t end) const;
  std::vector<std::string> cachedLinesRange(std::uint64_t start, std::uint64_t end) const;
  void insert(std::uint64_t charIdx, const std::string& text);
  void remove(std::uint64_t start, std::uint64_t end);
  std::shared_ptr<RopeBridgeImpl> snapshot() const;
  bool sameText(const RopeBridgeImpl& other, std::uint64_t spliceStart = 0,
                std::uint64_t spliceLength = 0, const std::string& spliceText = {}) const;
};

class RopeUploadImpl;

class RopeUpload : public BridgeHandle {
 public:
  using BridgeHandle::BridgeHandle;
  // RopeUpload.new: starts an upload of exactly `total` bytes.
  static std::shared_ptr<RopeUploadImpl> newUpload(std::uint64_t total);
};

class RopeUploadImpl final : public RopeUpload {
 public:
  using RopeUpload::RopeUpload;
  // Await each push before the next; the piece is copied before the call returns.
  async::Future<void> push(const std::uint8_t* data, std::size_t size);
  // Fails with EditorOpenError (notUtf8; unreadable when fewer or more than total bytes came).
  async::Future<std::shared_ptr<RopeBridgeImpl>> finish();
};

}  // namespace tw::quor
