#include "plugins/window/window_style.h"

#include <QGuiApplication>
#include <QQuickWindow>

#if defined(TW_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tw::window {

namespace {

constexpr const char* kEffectNames[] = {"none", "transparent", "blur", "acrylic", "mica", "glass"};

#if defined(TW_HAVE_X11)
constexpr const char* kKdeBlurAtom = "_KDE_NET_WM_BLUR_BEHIND_REGION";

Display* x11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// KWin lists its blur-region atom among the root window's supported hints while blur is on.
bool rootSupports(Display* display, const char* atomName) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom wanted = XInternAtom(display, atomName, True);
  if (supported == None || wanted == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096,
                                        False, XA_ATOM, &type, &format, &count, &after, &data);
  bool found = false;
  if (status == Success && data && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

void setKdeBlur(QWindow& window, bool on) {
  Display* display = x11Display();
  if (!display) return;
  const Atom atom = XInternAtom(display, kKdeBlurAtom, False);
  const auto id = static_cast<::Window>(window.winId());
  if (on)  // an empty region blurs the whole window
    XChangeProperty(display, id, atom, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
  else
    XDeleteProperty(display, id, atom);
  XFlush(display);
}
#endif

bool hasAlpha(const QWindow* window) {
  const QSurfaceFormat format = window ? window->format() : QSurfaceFormat::defaultFormat();
  return format.alphaBufferSize() > 0 || format.hasAlpha();
}

}  // namespace

std::optional<WindowEffectKind> windowEffectFromName(std::string_view name) {
  for (int i = 0; i < 6; ++i)
    if (name == kEffectNames[i]) return static_cast<WindowEffectKind>(i);
  return std::nullopt;
}

const char* windowEffectName(WindowEffectKind effect) {
  return kEffectNames[static_cast<int>(effect)];
}

bool DesktopEffectBackend::supports(WindowEffectKind effect) {
  switch (effect) {
    case WindowEffectKind::none:
      return true;
    case WindowEffectKind::transparent:
      return hasAlpha(nullptr) || QQuickWindow::hasDefaultAlphaBuffer();
    case WindowEffectKind::blur:
    case WindowEffectKind::acrylic:
      return compositorBlur() && (hasAlpha(nullptr) || QQuickWindow::hasDefaultAlphaBuffer());
    case WindowEffectKind::mica:
    case WindowEffectKind::glass:
      return false;
  }
  return false;
}

bool DesktopEffectBackend::compositorBlur() {
  if (!compositorBlur_) {
    compositorBlur_ = false;
#if defined(TW_HAVE_X11)
    if (Display* display = x11Display()) compositorBlur_ = rootSupports(display, kKdeBlurAtom);
#endif
  }
  return *compositorBlur_;
}

void DesktopEffectBackend::apply(QWindow& window, const WindowStyle& style) {
  if (auto* quick = qobject_cast<QQuickWindow*>(&window)) {
    // The first call remembers the window's own colour as the opaque one.
    QVariant opaque = quick->property("_tw_opaque_color");
    if (!opaque.isValid()) {
      opaque = quick->color();
      quick->setProperty("_tw_opaque_color", opaque);
    }
    quick->setColor(clearColorFor(style, opaque.value<QColor>()));
  }
#if defined(TW_HAVE_X11)
  const bool blur =
      style.effect == WindowEffectKind::blur || style.effect == WindowEffectKind::acrylic;
  if (compositorBlur_.value_or(false) || !blur) setKdeBlur(window, blur);
#endif
}

void applyTitleBar(QWindow& window, const WindowStyle& style) {
  const bool frameless = style.titleBarHidden && !style.windowButtonVisibility;
  if (window.flags().testFlag(Qt::FramelessWindowHint) == frameless) return;
  // Changing the flags of a shown window maps it anew; only do it when they change.
  window.setFlag(Qt::FramelessWindowHint, frameless);
}

QColor clearColorFor(const WindowStyle& style, const QColor& opaque) {
  switch (style.effect) {
    case WindowEffectKind::none:
    case WindowEffectKind::glass:
      return opaque;
    case WindowEffectKind::blur:
    case WindowEffectKind::acrylic:
      if (style.effectTint) return QColor::fromRgba(*style.effectTint);
      return Qt::transparent;
    case WindowEffectKind::transparent:
    case WindowEffectKind::mica:
      return Qt::transparent;
  }
  return opaque;
}

}  // namespace tw::window
