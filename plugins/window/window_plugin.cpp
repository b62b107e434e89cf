#include "plugins/window/window_plugin.h"

#include <QGuiApplication>

#include "platform/channels/method_error.h"

namespace tw::window {

namespace {

using channels::Arguments;
using channels::MethodError;
using channels::Value;

std::optional<EffectBrightness> brightnessOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  if (*text == "light") return EffectBrightness::light;
  if (*text == "dark") return EffectBrightness::dark;
  throw channels::ArgumentError("brightness");
}

WindowEffectKind effectArgument(const Arguments& args) {
  auto effect = windowEffectFromName(args.requireString("effect"));
  if (!effect) throw channels::ArgumentError("effect");
  return *effect;
}

MethodError unsupportedEffect(WindowEffectKind effect) {
  return MethodError("unsupported",
                     std::string("effect ") + windowEffectName(effect) + " is not supported");
}

}  // namespace

WindowPlugin::WindowPlugin(channels::Messenger& messenger, QWindow* view, EffectBackend& effects,
                           async::Scheduler& scheduler)
    : channel_(channels::MethodChannel::host(messenger, kChannel)),
      lifecycle_(channels::MethodChannel::host(messenger, kLifecycleChannel)),
      view_(view),
      effects_(effects),
      scheduler_(scheduler),
      controller_(effects, scheduler),
      abilities_(windowAbilitiesOf(qGuiApp ? QGuiApplication::platformName() : QString())) {
  active_ = qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
  QPointer<WindowPlugin> self(this);
  controller_.onEvent = [self](const std::string& name) {
    if (self) self->sendEvent(name);
  };
  controller_.onBecameVisible = [self] {
    if (self) self->reportVisible();
  };
  if (qGuiApp)
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              applicationActivityChanged(state == Qt::ApplicationActive);
            });
  makeHandlers();
}

WindowPlugin::~WindowPlugin() = default;

void WindowPlugin::add(const std::string& method, Handler handler) {
  channel_->on(method, [method, handler = std::move(handler)](const Value& raw) -> Value {
    // A missing or non-map argument reads as an empty map.
    const Arguments args(raw);
    try {
      return handler(args);
    } catch (const channels::ArgumentError& e) {
      throw MethodError("bad_args", method + ": " + e.key());
    } catch (const MethodError&) {
      throw;
    } catch (const std::exception& e) {
      throw MethodError("unsupported", std::string(e.what()));
    }
  });
}

void WindowPlugin::makeHandlers() {
  WindowController& c = controller_;
  add("show", [&c](const Arguments& a) {
    const bool inactive = a.requireBool("inactive");
    c.show(inactive);
    return Value();
  });
  add("hide", [&c](const Arguments&) {
    c.hide();
    return Value();
  });
  add("isVisible", [&c](const Arguments&) { return Value(c.requireWindow().isVisible()); });
  add("focus", [&c](const Arguments&) {
    QWindow& w = c.requireWindow();
    w.raise();
    w.requestActivate();
    return Value();
  });
  add("close", [&c](const Arguments&) {
    // As the close button would: the close event reaches the controller's filter.
    c.requireWindow().close();
    return Value();
  });
  add("setPreventClose", [&c](const Arguments& a) {
    const bool value = a.requireBool("value");
    c.requireWindow();
    c.preventClose = value;
    return Value();
  });
  add("isMaximized", [&c](const Arguments&) {
    return Value(c.requireWindow().windowStates().testFlag(Qt::WindowMaximized));
  });
  add("maximize", [&c](const Arguments&) {
    QWindow& w = c.requireWindow();
    if (!w.windowStates().testFlag(Qt::WindowMaximized))
      w.setWindowStates(w.windowStates() | Qt::WindowMaximized);
    return Value();
  });
  add("unmaximize", [&c](const Arguments&) {
    QWindow& w = c.requireWindow();
    if (w.windowStates().testFlag(Qt::WindowMaximized))
      w.setWindowStates(w.windowStates() & ~Qt::WindowMaximized);
    return Value();
  });
  add("isMinimized", [&c, this](const Arguments&) {
    // Without word from the compositor a minimize request would read as minimized for good.
    const bool minimized = c.requireWindow().windowStates().testFlag(Qt::WindowMinimized);
    return Value(minimized && abilities_.minimizedState);
  });
  add("minimize", [&c](const Arguments&) {
    QWindow& w = c.requireWindow();
    w.setWindowStates(w.windowStates() | Qt::WindowMinimized);
    return Value();
  });
  add("restore", [&c](const Arguments&) {
    QWindow& w = c.requireWindow();
    w.setWindowStates(w.windowStates() & ~Qt::WindowMinimized);
    return Value();
  });
  add("isFullScreen", [&c](const Arguments&) {
    return Value(c.requireWindow().windowStates().testFlag(Qt::WindowFullScreen));
  });
  add("setFullScreen", [&c](const Arguments& a) {
    const bool value = a.requireBool("value");
    QWindow& w = c.requireWindow();
    if (w.windowStates().testFlag(Qt::WindowFullScreen) != value) {
      Qt::WindowStates states = w.windowStates();
      states.setFlag(Qt::WindowFullScreen, value);
      w.setWindowStates(states);
    }
    return Value();
  });
  const WindowAbilities& can = abilities_;
  add("getBounds", [&c](const Arguments&) { return c.getBounds(); });
  add("setBounds", [&c, &can](const Arguments& a) {
    auto x = a.optionalDouble("x");
    auto y = a.optionalDouble("y");
    auto width = a.optionalDouble("width");
    auto height = a.optionalDouble("height");
    // The compositor places the window: a position would change nothing but the reported one.
    if (!can.position) x = y = std::nullopt;
    c.setBounds(x, y, width, height);
    return Value();
  });
  add("isPositionSupported", [&can](const Arguments&) { return Value(can.position); });
  add("getAbilities", [&can](const Arguments&) {
    return Value(channels::Map{{"position", can.position},
                               {"alwaysOnTop", can.alwaysOnTop},
                               {"minimizedState", can.minimizedState}});
  });
  add("setMinimumSize", [&c](const Arguments& a) {
    const double width = a.requireNumber("width");
    const double height = a.requireNumber("height");
    c.requireWindow().setMinimumSize(QSize(qRound(width), qRound(height)));
    return Value();
  });
  add("isAlwaysOnTop", [&c](const Arguments&) {
    return Value(c.requireWindow().flags().testFlag(Qt::WindowStaysOnTopHint));
  });
  add("setAlwaysOnTop", [&c, &can](const Arguments& a) {
    const bool value = a.requireBool("value");
    QWindow& w = c.requireWindow();
    if (value && !can.alwaysOnTop)
      throw MethodError("unsupported", "this desktop keeps no window above the others");
    if (w.flags().testFlag(Qt::WindowStaysOnTopHint) != value)
      w.setFlag(Qt::WindowStaysOnTopHint, value);
    return Value();
  });
  add("setTitleBarStyle", [&c](const Arguments& a) {
    const std::string style = a.requireString("style");
    const bool buttons = a.requireBool("windowButtonVisibility");
    c.setTitleBarStyle(style, buttons);
    return Value();
  });
  // A Linux desktop lists a window in its taskbar while it is mapped: hiding the window takes
  // the entry away and showing brings it back, so there is nothing more to switch.
  add("setSkipTaskbar", [&c](const Arguments& a) {
    a.requireBool("value");
    c.requireWindow();
    return Value();
  });
  add("setRoundedCorners", [&c](const Arguments& a) {
    a.requireBool("value");
    c.requireWindow();
    return Value();
  });
  EffectBackend& effects = effects_;
  add("isEffectSupported", [&c, &effects](const Arguments& a) {
    const WindowEffectKind effect = effectArgument(a);
    c.requireWindow();
    return Value(effects.supports(effect));
  });
  add("setEffect", [&c, &effects](const Arguments& a) {
    const WindowEffectKind effect = effectArgument(a);
    if (effect == WindowEffectKind::mica || effect == WindowEffectKind::glass)
      if (!effects.supports(effect)) throw unsupportedEffect(effect);
    const auto tint = a.optionalInt("tint");
    const auto brightness = brightnessOf(a.optionalString("brightness"));
    c.requireWindow();
    if (!effects.supports(effect)) throw unsupportedEffect(effect);
    std::optional<std::uint32_t> argb;
    if (tint) argb = static_cast<std::uint32_t>(*tint & 0xffffffffLL);
    c.setEffect(effect, argb, brightness);
    return Value();
  });
  add("startDragging", [&c](const Arguments&) {
    c.startDragging();
    return Value();
  });
  QPointer<WindowPlugin> self(this);
  add("ensureInitialized", [self](const Arguments&) {
    if (!self || !self->view_)
      throw MethodError("not_initialized", "no window for the Plivane view");
    self->controller_.ensureInitialized(self->view_);
    return Value();
  });
}

void WindowPlugin::sendEvent(const std::string& name) {
  if (channel_) channel_->notify("onEvent", channels::Map{{"name", name}});
}

void WindowPlugin::sendLifecycle(const char* state) {
  if (lifecycle_) lifecycle_->notify("message", Value(state));
}

void WindowPlugin::applicationActivityChanged(bool active) {
  active_ = active;
  // Checked a turn later, once the window has settled into its new state.
  QPointer<WindowPlugin> self(this);
  scheduler_.post([self] {
    if (!self) return;
    QWindow* w = self->controller_.window();
    if (w && !w->isVisible()) {
      self->reportedHidden_ = true;
      self->sendLifecycle("AppLifecycleState.hidden");
    }
  });
}

void WindowPlugin::reportVisible() {
  if (!reportedHidden_) return;
  reportedHidden_ = false;
  sendLifecycle(active_ ? "AppLifecycleState.resumed" : "AppLifecycleState.inactive");
}

}  // namespace tw::window
