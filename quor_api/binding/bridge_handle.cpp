#include "bridge_handle.h"

#include "port_registry.h"

namespace tw::quor {

BridgeHandle::BridgeHandle(std::shared_ptr<const HandleType> type, std::uint64_t address,
                           std::int32_t sizeHint)
    : type_(std::move(type)), address_(address), sizeHint_(sizeHint) {}

BridgeHandle::~BridgeHandle() { dispose(); }

void BridgeHandle::dispose() {
  const std::uint64_t address = address_.exchange(0);
  if (address == 0) return;
  // The last count may end a native object whose threads are waiting for our event loop.
  PortRegistry::HoldOff holdOff;
  type_->decrement(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)));
}

void BridgeHandle::encodeArgument(ArgWriter& writer, LibraryBufferSink& sink) const {
  const std::uint64_t address = address_.load();
  if (address == 0) throw BridgeHandleReleased(type_->name);
  const auto* native = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
  type_->increment(native);
  sink.onAbandon([type = type_, native] {
    PortRegistry::HoldOff holdOff;
    type->decrement(native);
  });
  writer.u64(address);
}

BridgeHandle::Raw BridgeHandle::read(ReplyReader& reader) {
  Raw raw;
  raw.address = reader.u64();
  raw.sizeHint = reader.i32();
  return raw;
}

}  // namespace tw::quor
