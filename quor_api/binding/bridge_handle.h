// BridgeHandle: the App's hold on one reference count of a library object.
#pragma once

// The wrapper keeps its own count; passing it to a call raises one more that the call
// takes over. dispose() drops the wrapper's count at once; destroying a live wrapper
// drops it too, so a forgotten handle does not leak the native object.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "bridge_handler.h"

namespace tw::quor {

// A handle type's static data: its reference-count exports.
struct HandleType {
  std::string name;
  void (*increment)(const void*) = nullptr;
  void (*decrement)(const void*) = nullptr;
};

class BridgeHandle {
 public:
  BridgeHandle(std::shared_ptr<const HandleType> type, std::uint64_t address,
               std::int32_t sizeHint);
  virtual ~BridgeHandle();
  BridgeHandle(const BridgeHandle&) = delete;
  BridgeHandle& operator=(const BridgeHandle&) = delete;

  // Releases the native count now; later use throws BridgeHandleReleased. Idempotent.
  void dispose();
  bool isDisposed() const { return address_.load() == 0; }
  std::int32_t sizeHint() const { return sizeHint_; }
  const std::string& typeName() const { return type_->name; }

  // Raises the count for one call and writes the address; throws when released.
  void encodeArgument(ArgWriter& writer, LibraryBufferSink& sink) const;

  // The (address, size hint) pair of a handle in a reply.
  struct Raw {
    std::uint64_t address;
    std::int32_t sizeHint;
  };
  static Raw read(ReplyReader& reader);

 private:
  std::shared_ptr<const HandleType> type_;
  std::atomic<std::uint64_t> address_;
  std::int32_t sizeHint_;
};

}  // namespace tw::quor
