// HotKeySpec and HotKeyFailure as the library holds them, and the backend that grabs keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::hotkeys {

enum Modifier : std::uint32_t {
  Alt = 1u << 0,
  CapsLock = 1u << 1,
  Control = 1u << 2,
  Fn = 1u << 3,
  Meta = 1u << 4,
  Shift = 1u << 5,
};

struct Spec {
  std::uint32_t id = 0;
  std::uint32_t key = 0;        // USB HID usage, page << 16 | usage
  std::uint32_t modifiers = 0;  // Modifier bits
};

struct Failure {
  std::uint32_t id;
  std::string message;
  bool operator==(const Failure&) const = default;
};

// The system side: grabs the whole set at once and reports each press by spec id.
class Backend {
 public:
  virtual ~Backend() = default;
  // Replaces every grab of an earlier call; returns one failure per key refused.
  virtual std::vector<Failure> replace(const std::vector<Spec>& specs) = 0;
  // Called from the backend's own thread for each press of a grabbed combination.
  std::function<void(std::uint32_t id)> onPress;
};

}  // namespace quor::hotkeys
