// Bridge functions 28 (hotKeyEvents) and 30 (setHotKeys).

#include <charconv>

#include "../bridge/messaging.h"
#include "../bridge/registry.h"
#include "hotkey_manager.h"
#include "quor_api/hotkeys.h"

namespace quor::hotkeys {
namespace {

// Wire order: the number of specs, then for each its id, its key, a modifier count and that many
// positions. The function throws on an unknown position, so no partly read list reaches the
// manager.
std::vector<Spec> readSpecs(wire::Reader& in) {
  std::vector<Spec> specs(in.count());
  for (auto& spec : specs) {
    spec.id = in.u32();
    spec.key = in.u32();
    for (std::size_t n = in.count(); n > 0; --n) {
      const std::int32_t position = in.i32();
      if (position < QUOR_HOTKEY_ALT || position > QUOR_HOTKEY_SHIFT)
        throw wire::DecodeError("unknown HotKeyModifier position " + std::to_string(position));
      // Control at position 2 sets bit value 4, and Alt at position 0 adds 1, giving 5; a repeated
      // position changes nothing.
      spec.modifiers |= 1u << position;  // Modifier bits follow the positions
    }
  }
  return specs;
}

// readSpecs turns positions into bits by shifting alone, so the enum and the public constants must
// stay in step.
static_assert(Alt == 1u << QUOR_HOTKEY_ALT && CapsLock == 1u << QUOR_HOTKEY_CAPS_LOCK &&
              Control == 1u << QUOR_HOTKEY_CONTROL && Fn == 1u << QUOR_HOTKEY_FN &&
              Meta == 1u << QUOR_HOTKEY_META && Shift == 1u << QUOR_HOTKEY_SHIFT);

const bridge::FunctionRegistrar setKeys(
    QUOR_FN_SET_HOTKEYS, bridge::AsyncHandler([](wire::Reader& in) -> bridge::AsyncJob {
      // The capture is decoded before the job is returned, so the job never touches the reader.
      return [specs = readSpecs(in)] {
        try {
          const auto failures = HotKeyManager::shared().setHotKeys(specs);
          // Refused keys still make a success reply that lists them; a count of zero means no key
          // was refused.
          return bridge::successReply([&](wire::Writer& w) {
            w.count(failures.size());
            for (const auto& f : failures) {
              w.u32(f.id);
              w.text(f.message);
            }
          });
        } catch (const std::exception& e) {
          return bridge::errorReply(e.what());
        }
      };
    }));

const bridge::FunctionRegistrar events(
    QUOR_FN_HOTKEY_EVENTS, bridge::AsyncHandler([](wire::Reader& in) -> bridge::AsyncJob {
      const std::string text = in.text();
      std::int64_t port = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
      // from_chars stops at the first character it cannot use, so the end check is what rejects
      // "12x"; empty or overflowing text sets the error.
      if (error != std::errc() || end != text.data() + text.size())
        throw wire::DecodeError("event sink is not a port number: " + text);
      return [port] {
        HotKeyManager::shared().subscribe(port);
        return bridge::successReply();
      };
    }));

}  // namespace
}  // namespace quor::hotkeys
