#include "desktop/keyboard/scan_codes.h"

#include <unordered_map>

namespace tw {

namespace {

constexpr std::int64_t keyboard(std::int64_t id) { return (std::int64_t{0x07} << 16) | id; }
constexpr std::int64_t consumer(std::int64_t id) { return (std::int64_t{0x0C} << 16) | id; }

// The kernel's input codes (linux/input-event-codes.h) against the keyboard and consumer pages
// of the HID usage tables.
const std::unordered_map<std::uint32_t, std::int64_t>& evdevTable() {
  static const std::unordered_map<std::uint32_t, std::int64_t> table = [] {
    std::unordered_map<std::uint32_t, std::int64_t> t{
        {1, keyboard(0x29)},    // Esc
        {11, keyboard(0x27)},   // 0
        {12, keyboard(0x2D)},   // -
        {13, keyboard(0x2E)},   // =
        {14, keyboard(0x2A)},   // Backspace
        {15, keyboard(0x2B)},   // Tab
        {26, keyboard(0x2F)},   // [
        {27, keyboard(0x30)},   // ]
        {28, keyboard(0x28)},   // Enter
        {29, keyboard(0xE0)},   // left Ctrl
        {39, keyboard(0x33)},   // ;
        {40, keyboard(0x34)},   // '
        {41, keyboard(0x35)},   // `
        {42, keyboard(0xE1)},   // left Shift
        {43, keyboard(0x31)},   // backslash
        {51, keyboard(0x36)},   // ,
        {52, keyboard(0x37)},   // .
        {53, keyboard(0x38)},   // /
        {54, keyboard(0xE5)},   // right Shift
        {55, keyboard(0x55)},   // keypad *
        {56, keyboard(0xE2)},   // left Alt
        {57, keyboard(0x2C)},   // Space
        {58, keyboard(0x39)},   // Caps Lock
        {69, keyboard(0x53)},   // Num Lock
        {70, keyboard(0x47)},   // Scroll Lock
        {71, keyboard(0x5F)},   // keypad 7
        {72, keyboard(0x60)},   // keypad 8
        {73, keyboard(0x61)},   // keypad 9
        {74, keyboard(0x56)},   // keypad -
        {75, keyboard(0x5C)},   // keypad 4
        {76, keyboard(0x5D)},   // keypad 5
        {77, keyboard(0x5E)},   // keypad 6
        {78, keyboard(0x57)},   // keypad +
        {79, keyboard(0x59)},   // keypad 1
        {80, keyboard(0x5A)},   // keypad 2
        {81, keyboard(0x5B)},   // keypad 3
        {82, keyboard(0x62)},   // keypad 0
        {83, keyboard(0x63)},   // keypad .
        {86, keyboard(0x64)},   // the key beside left Shift on ISO boards
        {87, keyboard(0x44)},   // F11
        {88, keyboard(0x45)},   // F12
        {96, keyboard(0x58)},   // keypad Enter
        {97, keyboard(0xE4)},   // right Ctrl
        {98, keyboard(0x54)},   // keypad /
        {99, keyboard(0x46)},   // Print Screen
        {100, keyboard(0xE6)},  // right Alt
        {102, keyboard(0x4A)},  // Home
        {103, keyboard(0x52)},  // Up
        {104, keyboard(0x4B)},  // Page Up
        {105, keyboard(0x50)},  // Left
        {106, keyboard(0x4F)},  // Right
        {107, keyboard(0x4D)},  // End
        {108, keyboard(0x51)},  // Down
        {109, keyboard(0x4E)},  // Page Down
        {110, keyboard(0x49)},  // Insert
        {111, keyboard(0x4C)},  // Delete
        {113, consumer(0xE2)},  // Mute
        {114, consumer(0xEA)},  // Volume Down
        {115, consumer(0xE9)},  // Volume Up
        {117, keyboard(0x67)},  // keypad =
        {119, keyboard(0x48)},  // Pause
        {125, keyboard(0xE3)},  // left Super
        {126, keyboard(0xE7)},  // right Super
        {127, keyboard(0x65)},  // Menu
        {163, consumer(0xB5)},  // Next Track
        {164, consumer(0xCD)},  // Play/Pause
        {165, consumer(0xB6)},  // Previous Track
        {166, consumer(0xB7)},  // Stop
        {464, 0x12},            // Fn, as the modifier table names it
    };
    // Digits 1-9, then the letter rows and F1-F10, F13-F24, which run in order on both sides.
    for (std::uint32_t i = 0; i < 9; ++i) t[2 + i] = keyboard(0x1E + i);
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const std::uint32_t starts[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
      for (std::uint32_t i = 0; rows[r][i]; ++i)
        t[starts[r] + i] = keyboard(0x04 + (rows[r][i] - 'A'));
    for (std::uint32_t i = 0; i < 10; ++i) t[59 + i] = keyboard(0x3A + i);
    for (std::uint32_t i = 0; i < 12; ++i) t[183 + i] = keyboard(0x68 + i);
    return t;
  }();
  return table;
}

}  // namespace

std::optional<std::int64_t> hidUsageOfEvdevCode(std::uint32_t evdevCode) {
  const auto& table = evdevTable();
  const auto it = table.find(evdevCode);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> hidUsageOfScanCode(std::uint32_t nativeScanCode) {
  if (nativeScanCode < kXkbKeycodeOffset) return std::nullopt;
  return hidUsageOfEvdevCode(nativeScanCode - kXkbKeycodeOffset);
}

}  // namespace tw
