// Rope: the owner of one native rope handle, with its length and line count cached. The editor
// never keeps a second full copy of a large text: edits go into the rope in place.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "platform/async/future.h"

namespace tw::quor {
class RopeBridgeImpl;
}

namespace tw::penwright {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The slices an upload pushes for `total` bytes: (offset, size) in order, or none when the
// bytes go in one native call.
std::vector<std::pair<std::size_t, std::size_t>> uploadPlan(std::size_t total);

// Offsets and lengths count Unicode scalars; a line break is one scalar ("\n").
class Rope {
 public:
  explicit Rope(std::shared_ptr<quor::RopeBridgeImpl> bridge);
  ~Rope();
  Rope(const Rope&) = delete;
  Rope& operator=(const Rope&) = delete;

  static std::shared_ptr<Rope> create(const QString& text);
  // The bytes of any holder with data() and size() (a byte vector, DocumentBytes), read where
  // they are and kept alive by the holder until the rope is built. A not-UTF-8 text fails with
  // FormatError carrying the library's message.
  template <class Holder>
  static async::Future<std::shared_ptr<Rope>> fromUtf8(std::shared_ptr<const Holder> bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::size_t size = bytes->size();
    return fromHeldUtf8(std::move(bytes), data, size);
  }
  // PathNotFoundError, FormatError or FileSystemError by the library's error kind.
  static async::Future<std::shared_ptr<Rope>> openFile(const QString& path);

  int length() const;
  int lineCount() const;
  void insert(int offset, const QString& text);
  void remove(int start, int end);
  QString substring(int start, int end = -1) const;
  // The same text as UTF-8, for decoding off the UI thread.
  std::string substringUtf8(int start, int end) const;
  QString getText() const;
  QString getLineText(int line) const;
  int getLineStartOffset(int line) const;
  int getLineAtOffset(int offset) const;
  QStringList cachedLinesRange(int startLine, int endLine) const;
  std::shared_ptr<Rope> snapshot() const;
  async::Future<std::vector<std::uint8_t>> utf8Bytes() const;
  bool sameText(const Rope& other, int spliceStart = 0, int spliceLength = 0,
                const QString& spliceText = {}) const;
  // Releases the handle now; the rope must not be used afterwards.
  void dispose();
  // Ropes of this process holding their native handle: an editor that closed holds none.
  static int liveCount();
  bool disposed() const { return !bridge_; }

  const quor::RopeBridgeImpl& bridge() const { return *bridge_; }
  quor::RopeBridgeImpl& bridge() { return *bridge_; }

 private:
  static async::Future<std::shared_ptr<Rope>> fromHeldUtf8(std::shared_ptr<const void> owner,
                                                           const std::uint8_t* data,
                                                           std::size_t size);

  std::shared_ptr<quor::RopeBridgeImpl> bridge_;
  mutable std::optional<int> length_;
  mutable std::optional<int> lineCount_;
};

}  // namespace tw::penwright
