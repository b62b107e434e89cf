/*
 * Encodes the hot key set for the library, decodes its list of refusals, and opens the stream of
 * pressed ids.
 */
#include "hotkey_bindings.h"

#include "quor_api/hotkeys.h"
#include "quor_lib.h"

namespace tw::quor {

async::Future<std::vector<HotKeyFailure>> setHotKeys(const std::vector<HotKeySpec>& specs) {
  try {
    return QuorLib::instance().api().handler().callAsync<std::vector<HotKeyFailure>>(
        QUOR_FN_SET_HOTKEYS,
        [&](ArgWriter& w, LibraryBufferSink&) {
          // Id 1, key 0x70004 with control and shift is written as 1, 0x70004, the count 2, then
          // positions 2 and 5.
          w.count(specs.size());
          for (const auto& spec : specs) {
            w.u32(spec.id);
            w.u32(spec.key);
            w.count(spec.modifiers.size());
            for (const auto m : spec.modifiers) w.i32(static_cast<std::int32_t>(m));
          }
        },
        [](ReplyReader& r) {
          std::vector<HotKeyFailure> failures(r.count());
          for (auto& f : failures) {
            f.id = r.u32();
            f.message = r.text();
          }
          return failures;
        },
        textErrorDecoder);
  } catch (...) {
    // Catches a failure to reach the library, so callers handle errors in the future alone.
    return async::makeFailedFuture<std::vector<HotKeyFailure>>(std::current_exception());
  }
}

// Takes no arguments of its own; a failure to start the call is thrown.
EventStream<std::uint32_t> hotKeyEvents() {
  return QuorLib::instance().api().handler().callStream<std::uint32_t>(
      QUOR_FN_HOTKEY_EVENTS, {}, [](ReplyReader& r) { return r.u32(); });
}

}  // namespace tw::quor
