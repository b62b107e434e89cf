#include "desktop/window/desktop_window_client.h"

#include "platform/channels/method_error.h"

namespace tw::window_channel {

using channels::Map;
using channels::Value;

DesktopWindowClient::DesktopWindowClient(channels::Messenger& messenger,
                                         std::shared_ptr<ScreenGeometry> screens)
    : channel_(channels::MethodChannel::client(messenger, kChannel)), screens_(std::move(screens)) {
  channel_->on("onEvent", [this](const Value& arguments) { onEvent(arguments); });
}

DesktopWindowClient::~DesktopWindowClient() = default;

void DesktopWindowClient::onEvent(const Value& arguments) {
  const Value& name = arguments["name"];
  if (!name.isString()) return;
  const auto event = Enum<WindowEvent>::fromWire(name.asString());
  if (event) listeners_.dispatch(*event);
}

async::Future<void> DesktopWindowClient::plain(const std::string& method, Value arguments) {
  return channel_->invoke(method, std::move(arguments)).then([](const Value&) {});
}

async::Future<Value> DesktopWindowClient::strict(const std::string& method, Value arguments) {
  return channel_->invoke(method, std::move(arguments)).then([method](const Value& answer) {
    if (answer.isNull()) throw channels::MethodError("bad_result", method + " answered null");
    return answer;
  });
}

async::Future<bool> DesktopWindowClient::strictBool(const std::string& method, Value arguments) {
  // A non-Boolean answer fails with the codec's type error.
  return strict(method, std::move(arguments)).then([](const Value& v) { return v.asBool(); });
}

async::Future<void> DesktopWindowClient::ensureInitialized() { return plain("ensureInitialized"); }

async::Future<void> DesktopWindowClient::setTitleBarStyle(TitleBarStyle style) {
  return plain("setTitleBarStyle", Map{{"style", std::string(Enum<TitleBarStyle>::name(style))},
                                       {"windowButtonVisibility", true}});
}

async::Future<void> DesktopWindowClient::setBounds(std::optional<WindowPoint> position,
                                                   std::optional<WindowSize> size) {
  Map arguments;
  if (position) {
    arguments.set("x", position->x);
    arguments.set("y", position->y);
  }
  if (size) {
    arguments.set("width", size->width);
    arguments.set("height", size->height);
  }
  return plain("setBounds", std::move(arguments));
}

async::Future<void> DesktopWindowClient::setMinimumSize(WindowSize size) {
  return plain("setMinimumSize", Map{{"width", size.width}, {"height", size.height}});
}

async::Future<void> DesktopWindowClient::setPreventClose(bool value) {
  return plain("setPreventClose", Map{{"value", value}});
}

async::Future<void> DesktopWindowClient::show() { return plain("show", Map{{"inactive", false}}); }
async::Future<void> DesktopWindowClient::focus() { return plain("focus"); }
async::Future<void> DesktopWindowClient::hide() { return plain("hide"); }
async::Future<void> DesktopWindowClient::close() { return plain("close"); }
async::Future<void> DesktopWindowClient::maximize() { return plain("maximize"); }
async::Future<void> DesktopWindowClient::unmaximize() { return plain("unmaximize"); }
async::Future<void> DesktopWindowClient::setFullScreen(bool value) {
  return plain("setFullScreen", Map{{"value", value}});
}
async::Future<void> DesktopWindowClient::startDragging() { return plain("startDragging"); }
async::Future<void> DesktopWindowClient::setSkipTaskbar(bool value) {
  return plain("setSkipTaskbar", Map{{"value", value}});
}

async::Future<bool> DesktopWindowClient::isVisible() { return strictBool("isVisible"); }
async::Future<bool> DesktopWindowClient::isMaximized() { return strictBool("isMaximized"); }
async::Future<bool> DesktopWindowClient::isMinimized() { return strictBool("isMinimized"); }
async::Future<bool> DesktopWindowClient::isFullScreen() { return strictBool("isFullScreen"); }
async::Future<bool> DesktopWindowClient::isAlwaysOnTop() { return strictBool("isAlwaysOnTop"); }

async::Future<WindowRect> DesktopWindowClient::getBounds() {
  return strict("getBounds").then([](const Value& v) {
    // Missing or non-numeric entries fail with the codec's type error.
    const Map& m = v.asMap();
    auto number = [&m](const char* key) {
      const Value* e = m.find(std::string(key));
      if (!e) throw channels::ValueTypeError(std::string("getBounds has no ") + key);
      return e->toDouble();
    };
    const double x = number("x"), y = number("y");
    return WindowRect{x, y, x + number("width"), y + number("height")};
  });
}

async::Future<bool> DesktopWindowClient::isEffectSupported(WindowEffect effect) {
  return strictBool("isEffectSupported",
                    Map{{"effect", std::string(Enum<WindowEffect>::name(effect))}});
}

async::Future<void> DesktopWindowClient::setEffect(WindowEffect effect, Brightness brightness) {
  // No tint: the host applies the effect without a tint colour.
  return plain("setEffect", Map{{"effect", std::string(Enum<WindowEffect>::name(effect))},
                                {"tint", Value()},
                                {"brightness", std::string(Enum<Brightness>::name(brightness))}});
}

async::Future<void> DesktopWindowClient::setAlignmentCenter() {
  // Where the compositor places windows (Wayland) it centres new ones itself.
  const bool movable = co_await strictBool("isPositionSupported");
  if (!movable) co_return;
  const WindowRect bounds = co_await getBounds();
  const WindowSize size{bounds.width(), bounds.height()};
  const DisplayInfo primary = co_await screens_->primaryDisplay();
  const std::vector<DisplayInfo> all = co_await screens_->displays();
  const WindowPoint cursor = co_await screens_->cursorPoint();
  const std::optional<WindowPoint> at = calcWindowPosition(size, primary, all, cursor);
  co_await setBounds(at, std::nullopt);
}

async::Future<WindowSize> DesktopWindowClient::primaryDisplaySize() {
  return screens_->primaryDisplay().then(
      [](const DisplayInfo& d) { return d.visibleSize.value_or(d.size); });
}

}  // namespace tw::window_channel
