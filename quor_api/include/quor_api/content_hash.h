// The content hash of the call interface, computed from every area's signature text.
#pragma once

// Both the library and the App's binding compile this; a stale library from other
// sources yields another value and the App refuses to load it. An area that adds
// functions appends its signature macro below.

#include <cstdint>
#include <string_view>

#include "quor_api/init.h"
#include "quor_api/hotkeys.h"
#include "quor_api/ipc.h"
#include "quor_api/rope.h"
#include "quor_api/script.h"

namespace quor {

inline constexpr std::string_view kInterfaceSignature =
    "quor_api/1;" QUOR_API_IPC_SIGNATURES QUOR_API_ROPE_SIGNATURES QUOR_API_SCRIPT_SIGNATURES
        QUOR_API_INIT_SIGNATURES QUOR_API_HOTKEY_SIGNATURES;

constexpr std::int32_t fnv1a32(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

inline constexpr std::int32_t kContentHash = fnv1a32(kInterfaceSignature);

}  // namespace quor
