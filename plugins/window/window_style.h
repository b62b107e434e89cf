// WindowStyle: the main window's title-bar look and background effect, and the desktop's
// effect backend that shows them.
#pragma once

#include <QColor>
#include <QWindow>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::window {

enum class WindowEffectKind { none, transparent, blur, acrylic, mica, glass };
enum class EffectBrightness { light, dark };

// Exact, case-sensitive names; none for any other text.
std::optional<WindowEffectKind> windowEffectFromName(std::string_view name);
const char* windowEffectName(WindowEffectKind effect);

struct WindowStyle {
  bool titleBarHidden = false;
  bool windowButtonVisibility = true;
  WindowEffectKind effect = WindowEffectKind::none;
  std::optional<std::uint32_t> effectTint;  // ARGB
  std::optional<EffectBrightness> effectBrightness;
  bool operator==(const WindowStyle&) const = default;
};

// What the desktop's compositor can draw behind a window. Main thread only.
class EffectBackend {
 public:
  virtual ~EffectBackend() = default;
  virtual bool supports(WindowEffectKind effect) = 0;
  // Brings the window to the look of the effect; only called for supported effects.
  virtual void apply(QWindow& window, const WindowStyle& style) = 0;
};

// The running desktop: a window with an alpha channel can be transparent; KWin on X11 blurs
// behind a window that carries its blur-region property. Wayland compositors offer blur only
// through their own protocols, which Qt does not speak, so there blur is unsupported. Mica and
// glass exist on no Linux desktop.
class DesktopEffectBackend final : public EffectBackend {
 public:
  bool supports(WindowEffectKind effect) override;
  void apply(QWindow& window, const WindowStyle& style) override;
  // Whether the compositor blurs behind windows that ask for it; probed once.
  bool compositorBlur();

 private:
  std::optional<bool> compositorBlur_;  // probed once
};

// Applies the title bar: hidden with the buttons invisible drops the frame; hidden with the
// buttons visible keeps the system's title bar, since a Linux frame has no buttons without it.
void applyTitleBar(QWindow& window, const WindowStyle& style);

// The window's clear colour for the effect: opaque for none, the tint or clear otherwise.
QColor clearColorFor(const WindowStyle& style, const QColor& opaque);

}  // namespace tw::window
