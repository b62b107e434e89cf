// Encoding of IpcEvent, the record the server posts to the App's event sink.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../bridge/registry.h"
#include "quor_api/ipc.h"

namespace quor::ipc {

struct IpcEventData {
  std::int32_t kind = QUOR_IPC_CONNECTED;
  std::optional<std::uint32_t> clientId;
  std::vector<std::uint8_t> payload;
  std::optional<std::string> message;
};

// One stream message: outcome 0, then the record's fields in declaration order.
inline bridge::Bytes encodeEvent(const IpcEventData& event) {
  return bridge::successReply([&](wire::Writer& w) {
    w.i32(event.kind);
    w.optional(event.clientId, [&](std::uint32_t id) { w.u32(id); });
    w.bytes(event.payload);
    w.optional(event.message, [&](const std::string& text) { w.text(text); });
  });
}

}  // namespace quor::ipc
