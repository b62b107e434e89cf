// HotKeyAction: one global hot-key binding (action, key code, modifiers) and the default bindings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "enum/enum.h"
#include "record/record.h"

namespace tw {

struct HotKeyAction {
  HotAction action = HotAction::start;
  std::optional<int64_t> key;  // the recorder's key code; none when unbound
  KeySet<KeyboardModifier> modifiers;

  bool operator==(const HotKeyAction&) const = default;

  static constexpr std::string_view recordName = "HotKeyAction";
  template <class Self = HotKeyAction>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("action", &Self::action).required(), field("key", &Self::key),
        // Unlike override key lists, an unknown modifier name is damage, not skipped.
        field("modifiers", &Self::modifiers).readWith([](const Json& j) {
          if (!j.is_array()) detail::throwTypeError(j, "a list");
          KeySet<KeyboardModifier> set;
          for (const auto& item : j) set.insert(Enum<KeyboardModifier>::readStrict(item));
          return set;
        }));
    return table;
  }
};

// The five bindings of a fresh install: control+alt with V, S, M, P and D (USB HID usages).
const std::vector<HotKeyAction>& defaultHotKeyActions();

}  // namespace tw
