/*
 * Pins the text shown for a key combination, in the default glyph form and in the desktop form. A
 * key's label is looked up by its usage, the modifiers are put in a fixed order ahead of it, and
 * the parts are then returned as a list or joined into one string. The glyph form joins them with
 * nothing between, the desktop form with "+".
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/keyboard/shortcut_labels.h"

namespace tw {
namespace {

using Mods = KeySet<KeyboardModifier>;
using M = KeyboardModifier;

// The page goes above the low 16 bits, so key(0x0E) is 0x7000E. An id must fit in 16 bits or it
// would change the page.
constexpr std::int64_t key(std::int64_t usageId) { return (std::int64_t{0x07} << 16) | usageId; }
constexpr std::int64_t media(std::int64_t usageId) { return (std::int64_t{0x0C} << 16) | usageId; }

TEST(ShortcutLabels, KeyLabelsFollowTheMacTableThenTheGeneralTableThenTheRanges) {
  // The hexadecimal cases sit at the edges: 0x03 is just before A at 0x04, and 0x74 just after F24
  // at 0x73. The function keys form two separate ranges, and 0 follows 9 as on the keyboard.
  // media(0x28) shares its id with Enter but not its page, so it gets no key name.
  const std::pair<std::int64_t, std::string> cases[] = {
      // The macOS glyphs win over the general names of the same keys.
      {key(0x28), "↩"},
      {key(0x58), "⌤"},
      {key(0x29), "⎋"},
      {key(0x2A), "⌫"},
      {key(0x4C), "⌦"},
      {key(0x2B), "⇥"},
      {key(0x39), "⇪"},
      {key(0x4A), "↖"},
      {key(0x4D), "↘"},
      {key(0x4B), "⇞"},
      {key(0x4E), "⇟"},
      // General names.
      {key(0x49), "Ins"},
      {key(0x2C), "Space"},
      {key(0x46), "PrtSc"},
      {key(0x53), "NumLk"},
      {key(0x65), "Menu"},
      {key(0x52), "↑"},
      {key(0x4F), "→"},
      {key(0x31), "\\"},
      {key(0x35), "`"},
      {key(0x54), "Num /"},
      {key(0x63), "Num ."},
      {key(0x67), "Num ="},
      {media(0xCD), "Play/Pause"},
      {media(0xB6), "Previous Track"},
      {media(0xEA), "Volume Down"},
      // Ranges, with both ends of each.
      {key(0x04), "A"},
      {key(0x0E), "K"},
      {key(0x1D), "Z"},
      {key(0x1E), "1"},
      {key(0x26), "9"},
      {key(0x27), "0"},
      {key(0x3A), "F1"},
      {key(0x45), "F12"},
      {key(0x68), "F13"},
      {key(0x73), "F24"},
      {key(0x59), "Num 1"},
      {key(0x61), "Num 9"},
      {key(0x62), "Num 0"},
      // Nothing names these: the usage in lower-case hexadecimal without leading zeros.
      {key(0xE0), "0x700e0"},
      {key(0x74), "0x70074"},
      {key(0x03), "0x70003"},
      {0x04, "0x4"},  // a letter's id on no page is no letter
      {media(0x28), "0xc0028"},
  };
  for (const auto& [usage, label] : cases)
    EXPECT_EQ(ShortcutLabels::key(usage), label) << std::hex << usage;
}

TEST(ShortcutLabels, ModifiersComeInTheFixedOrderWhateverTheSetsOrder) {
  EXPECT_EQ(ShortcutLabels::text(Mods{M::shift, M::control}, key(0x0E)), "⌃⇧K");
  EXPECT_EQ(ShortcutLabels::text(Mods{M::control, M::alt}, key(0x19)), "⌃⌥V");
  EXPECT_EQ(ShortcutLabels::modifierParts(
                Mods{M::meta, M::shift, M::alt, M::control, M::capsLock, M::fn}),
            (std::vector<std::string>{"fn", "⇪", "⌃", "⌥", "⇧", "⌘"}));
  // The key's label is the last part, after the modifiers; with an empty set it is the only one.
  EXPECT_EQ(ShortcutLabels::parts(Mods{M::meta, M::alt}, key(0x28)),
            (std::vector<std::string>{"⌥", "⌘", "↩"}));
  EXPECT_EQ(ShortcutLabels::parts(Mods{}, key(0x68)), std::vector<std::string>{"F13"});
}

// Linux menus and pages print the keys as the keyboard names them, joined with "+".
TEST(ShortcutLabels, TheDesktopFormNamesTheKeysAndJoinsThem) {
  using S = ShortcutLabels::Style;
  // Usages that have a glyph in the default form get their names here: 0x28 is Enter instead of ↩,
  // and meta prints as Super. The order of the sets again doesn't matter.
  const struct {
    Mods modifiers;
    std::int64_t key;
    const char* text;
  } cases[] = {
      {Mods{M::alt, M::control}, key(0x19), "Ctrl+Alt+V"},
      {Mods{M::shift, M::control}, key(0x0E), "Ctrl+Shift+K"},
      {Mods{M::meta, M::alt}, key(0x28), "Alt+Super+Enter"},
      {Mods{M::control}, key(0x29), "Ctrl+Esc"},
      {Mods{M::capsLock, M::fn, M::control}, key(0x4A), "Fn+Caps Lock+Ctrl+Home"},
      {Mods{}, key(0x68), "F13"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortcutLabels::text(c.modifiers, c.key, S::desktop), c.text) << c.text;
  EXPECT_EQ(ShortcutLabels::parts(Mods{M::meta, M::shift}, key(0x2A), S::desktop),
            (std::vector<std::string>{"Shift", "Super", "Backspace"}));
}

}  // namespace
}  // namespace tw
