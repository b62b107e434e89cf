/*
 * Checks two rules on keys given as USB HID usages: which combinations count as a hot key, and
 * which usages are modifier keys themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "desktop/keyboard/keyboard.h"

namespace tw {
namespace {

using Mods = KeySet<KeyboardModifier>;
using M = KeyboardModifier;

// Page 0x07 in the upper 16 bits, id 0x0E below.
constexpr std::int64_t kKeyK = 0x7000E;

// Caps lock and fn never qualify a hot key alone or together, but they don't spoil one: fn with
// shift passes. A missing key fails whatever the modifiers.
TEST(Keyboard, AHotKeyNeedsAKeyAndARealModifier) {
  struct Case {
    Mods modifiers;
    std::optional<std::int64_t> key;
    bool valid;
  };
  const Case cases[] = {
      {Mods{M::capsLock}, kKeyK, false},
      {Mods{M::fn}, kKeyK, false},
      {Mods{M::capsLock, M::fn}, kKeyK, false},
      {Mods{}, kKeyK, false},
      {Mods{M::alt}, kKeyK, true},
      {Mods{M::control}, kKeyK, true},
      {Mods{M::shift}, kKeyK, true},
      {Mods{M::meta}, kKeyK, true},
      {Mods{M::fn, M::shift}, kKeyK, true},
      {Mods{M::control, M::alt}, std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isValidHotKey(c.modifiers, c.key), c.valid)
        << c.modifiers.toJson().dump() << " key " << (c.key ? std::to_string(*c.key) : "none");
}

TEST(Keyboard, ModifierKeysAreThePhysicalKeysOfEveryModifier) {
  // Left and right control, shift, option and command, caps lock and fn.
  for (const std::int64_t k :
       {0x700e0, 0x700e4, 0x700e1, 0x700e5, 0x700e2, 0x700e6, 0x700e3, 0x700e7, 0x70039, 0x12})
    EXPECT_TRUE(isModifierKey(k)) << std::hex << k;
  // Letters, Enter, Tab, and the usage ids of control without their page.
  for (const std::int64_t k : {0x7000e, 0x70028, 0x7002b, 0xe0, 0x700e8})
    EXPECT_FALSE(isModifierKey(k)) << std::hex << k;
}

}  // namespace
}  // namespace tw
