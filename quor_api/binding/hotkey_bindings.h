// Global hot keys through the library: HotKeySpec, HotKeyModifier, HotKeyFailure, setHotKeys and
// hotKeyEvents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "event_stream.h"
#include "platform/async/future.h"

namespace tw::quor {

// Declaration order is the wire position; the library uses the same order.
enum class HotKeyModifier { alt, capsLock, control, fn, meta, shift };

struct HotKeySpec {
  std::uint32_t id = 0;
  std::uint32_t key = 0;  // USB HID usage: page << 16 | usage
  std::vector<HotKeyModifier> modifiers;
};

struct HotKeyFailure {
  std::uint32_t id = 0;
  std::string message;
  bool operator==(const HotKeyFailure&) const = default;
};

// Makes `specs` the whole registered set (empty drops every key); one failure per
// refused spec. Fails with BridgeTextError when the update itself failed.
async::Future<std::vector<HotKeyFailure>> setHotKeys(const std::vector<HotKeySpec>& specs);

// The ids of pressed hot keys, in order. Subscribe once for the life of the App.
EventStream<std::uint32_t> hotKeyEvents();

}  // namespace tw::quor
