// DesktopPlatform: which desktop's tools the adapters drive (macOS command lines or Linux
// equivalents).
#pragma once

namespace tw::desktop {

enum class DesktopPlatform { macOS, linux };

// The platform this build runs on; tests pass the one they exercise instead.
constexpr DesktopPlatform hostPlatform() {
#ifdef __APPLE__
  return DesktopPlatform::macOS;
#else
  return DesktopPlatform::linux;
#endif
}

}  // namespace tw::desktop
