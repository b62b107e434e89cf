#include "desktop/keyboard/shortcut_labels.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tw {

namespace {

constexpr std::int64_t keyboardKey(std::int64_t usageId) {
  return (std::int64_t{0x07} << 16) | usageId;
}
// Media keys live on the consumer page, not the keyboard page.
constexpr std::int64_t consumerKey(std::int64_t usageId) {
  return (std::int64_t{0x0C} << 16) | usageId;
}

using LabelTable = std::unordered_map<std::int64_t, std::string_view>;

// Looked up before the general table, so these keys never show their spelled-out names.
const LabelTable& macTable() {
  static const LabelTable table{
      {keyboardKey(0x28), "↩"}, {keyboardKey(0x58), "⌤"}, {keyboardKey(0x29), "⎋"},
      {keyboardKey(0x2A), "⌫"}, {keyboardKey(0x4C), "⌦"}, {keyboardKey(0x2B), "⇥"},
      {keyboardKey(0x39), "⇪"}, {keyboardKey(0x4A), "↖"}, {keyboardKey(0x4D), "↘"},
      {keyboardKey(0x4B), "⇞"}, {keyboardKey(0x4E), "⇟"},
  };
  return table;
}

const LabelTable& generalTable() {
  static const LabelTable table{
      {keyboardKey(0x28), "Enter"},
      {keyboardKey(0x58), "Enter"},
      {keyboardKey(0x29), "Esc"},
      {keyboardKey(0x2A), "Backspace"},
      {keyboardKey(0x4C), "Del"},
      {keyboardKey(0x49), "Ins"},
      {keyboardKey(0x2B), "Tab"},
      {keyboardKey(0x2C), "Space"},
      {keyboardKey(0x39), "Caps Lock"},
      {keyboardKey(0x4A), "Home"},
      {keyboardKey(0x4D), "End"},
      {keyboardKey(0x4B), "PgUp"},
      {keyboardKey(0x4E), "PgDn"},
      {keyboardKey(0x46), "PrtSc"},
      {keyboardKey(0x47), "ScrLk"},
      {keyboardKey(0x48), "Pause"},
      {keyboardKey(0x53), "NumLk"},
      {keyboardKey(0x65), "Menu"},
      {keyboardKey(0x52), "↑"},
      {keyboardKey(0x51), "↓"},
      {keyboardKey(0x50), "←"},
      {keyboardKey(0x4F), "→"},
      {keyboardKey(0x2D), "-"},
      {keyboardKey(0x2E), "="},
      {keyboardKey(0x2F), "["},
      {keyboardKey(0x30), "]"},
      {keyboardKey(0x31), "\\"},
      {keyboardKey(0x33), ";"},
      {keyboardKey(0x34), "'"},
      {keyboardKey(0x35), "`"},
      {keyboardKey(0x36), ","},
      {keyboardKey(0x37), "."},
      {keyboardKey(0x38), "/"},
      {keyboardKey(0x54), "Num /"},
      {keyboardKey(0x55), "Num *"},
      {keyboardKey(0x56), "Num -"},
      {keyboardKey(0x57), "Num +"},
      {keyboardKey(0x63), "Num ."},
      {keyboardKey(0x67), "Num ="},
      {consumerKey(0xCD), "Play/Pause"},
      {consumerKey(0xB7), "Stop"},
      {consumerKey(0xB5), "Next Track"},
      {consumerKey(0xB6), "Previous Track"},
      {consumerKey(0xE2), "Mute"},
      {consumerKey(0xE9), "Volume Up"},
      {consumerKey(0xEA), "Volume Down"},
  };
  return table;
}

std::optional<std::string_view> lookUp(const LabelTable& table, std::int64_t key) {
  const auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool within(std::int64_t key, std::int64_t first, std::int64_t last) {
  return key >= first && key <= last;
}

std::string hexText(std::int64_t key) {
  const bool negative = key < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(key) : static_cast<std::uint64_t>(key);
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude, 16).ptr;
  return std::string(negative ? "-0x" : "0x") + std::string(digits, end);
}

// The names Linux desktops print for the modifiers; the command key is Super there.
std::string_view desktopModifierLabel(KeyboardModifier m) {
  switch (m) {
    case KeyboardModifier::alt:
      return "Alt";
    case KeyboardModifier::capsLock:
      return "Caps Lock";
    case KeyboardModifier::control:
      return "Ctrl";
    case KeyboardModifier::fn:
      return "Fn";
    case KeyboardModifier::meta:
      return "Super";
    case KeyboardModifier::shift:
      return "Shift";
  }
  return "";
}

}  // namespace

std::string ShortcutLabels::text(const KeySet<KeyboardModifier>& modifiers, std::int64_t key,
                                 Style style) {
  std::string out;
  for (const auto& part : parts(modifiers, key, style)) {
    if (style == Style::desktop && !out.empty()) out += '+';
    out += part;
  }
  return out;
}

std::vector<std::string> ShortcutLabels::parts(const KeySet<KeyboardModifier>& modifiers,
                                               std::int64_t key, Style style) {
  auto out = modifierParts(modifiers, style);
  out.push_back(ShortcutLabels::key(key, style));
  return out;
}

std::vector<std::string> ShortcutLabels::modifierParts(const KeySet<KeyboardModifier>& modifiers,
                                                       Style style) {
  std::vector<std::string> out;
  for (const KeyboardModifier m : modifierLabelOrder())
    if (modifiers.contains(m))
      out.emplace_back(style == Style::mac ? modifierLabel(m) : desktopModifierLabel(m));
  return out;
}

std::string ShortcutLabels::key(std::int64_t key, Style style) {
  if (style == Style::mac)
    if (const auto label = lookUp(macTable(), key)) return std::string(*label);
  if (const auto label = lookUp(generalTable(), key)) return std::string(*label);
  if (within(key, keyboardKey(0x04), keyboardKey(0x1D)))
    return std::string(1, static_cast<char>('A' + (key - keyboardKey(0x04))));
  if (within(key, keyboardKey(0x1E), keyboardKey(0x26)))
    return std::to_string(key - keyboardKey(0x1D));
  if (key == keyboardKey(0x27)) return "0";
  if (within(key, keyboardKey(0x3A), keyboardKey(0x45)))
    return "F" + std::to_string(key - keyboardKey(0x39));
  if (within(key, keyboardKey(0x68), keyboardKey(0x73)))
    return "F" + std::to_string(key - keyboardKey(0x5B));
  if (within(key, keyboardKey(0x59), keyboardKey(0x61)))
    return "Num " + std::to_string(key - keyboardKey(0x58));
  if (key == keyboardKey(0x62)) return "Num 0";
  return hexText(key);
}

}  // namespace tw
