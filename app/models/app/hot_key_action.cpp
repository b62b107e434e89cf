#include "models/app/hot_key_action.h"

namespace tw {
namespace {

// Usage page 7 (keyboard) in the upper 16 bits, the key's usage id in the lower.
constexpr int64_t physicalKey(int64_t usageId) { return (int64_t{0x7} << 16) | usageId; }

HotKeyAction defaultHotKeyAction(HotAction action, int64_t key) {
  return HotKeyAction{action, key,
                      KeySet<KeyboardModifier>{KeyboardModifier::control, KeyboardModifier::alt}};
}

}  // namespace

const std::vector<HotKeyAction>& defaultHotKeyActions() {
  static const std::vector<HotKeyAction> list{
      defaultHotKeyAction(HotAction::view, physicalKey(0x19)),
      defaultHotKeyAction(HotAction::start, physicalKey(0x16)),
      defaultHotKeyAction(HotAction::mode, physicalKey(0x10)),
      defaultHotKeyAction(HotAction::proxy, physicalKey(0x13)),
      defaultHotKeyAction(HotAction::delayTest, physicalKey(0x07)),
  };
  return list;
}

}  // namespace tw
