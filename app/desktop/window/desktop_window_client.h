// DesktopWindowClient: the App's desktop window over the "window" channel: one call per
// operation, typed answers, and the host's events fanned out to the listeners.
#pragma once

#include <memory>
#include <string>

#include "desktop/window/desktop_window.h"
#include "desktop/window/window_listeners.h"
#include "platform/channels/method_channel.h"
#include "desktop/window/screen_geometry.h"

namespace tw::window_channel {

// Holds no window state: every question goes to the host. A question the host answers with
// null fails with MethodError "bad_result" "<method> answered null"; host errors and a missing
// host (NotImplementedError) pass through unchanged. Only "onEvent" arrives from the host;
// an event name that no WindowEvent has is ignored. UI thread only.
class DesktopWindowClient final : public DesktopWindow {
 public:
  static constexpr const char* kChannel = "window";

  DesktopWindowClient(channels::Messenger& messenger, std::shared_ptr<ScreenGeometry> screens);
  ~DesktopWindowClient() override;

  async::Future<void> ensureInitialized() override;
  async::Future<void> setTitleBarStyle(TitleBarStyle style) override;
  async::Future<void> setBounds(std::optional<WindowPoint> position,
                                std::optional<WindowSize> size) override;
  async::Future<void> setMinimumSize(WindowSize size) override;
  async::Future<void> setPreventClose(bool value) override;
  async::Future<void> show() override;
  async::Future<void> focus() override;
  async::Future<void> hide() override;
  async::Future<void> close() override;
  async::Future<void> maximize() override;
  async::Future<void> unmaximize() override;
  async::Future<void> setFullScreen(bool value) override;
  async::Future<void> startDragging() override;
  async::Future<void> setSkipTaskbar(bool value) override;

  async::Future<bool> isVisible() override;
  async::Future<bool> isMaximized() override;
  async::Future<bool> isMinimized() override;
  async::Future<bool> isFullScreen() override;
  async::Future<bool> isAlwaysOnTop() override;
  async::Future<WindowRect> getBounds() override;

  async::Future<bool> isEffectSupported(WindowEffect effect) override;
  async::Future<void> setEffect(WindowEffect effect, Brightness brightness) override;
  async::Future<void> setAlignmentCenter() override;
  async::Future<WindowSize> primaryDisplaySize() override;

  void addListener(WindowListener* listener) override { listeners_.add(listener); }
  void removeListener(WindowListener* listener) override { listeners_.remove(listener); }

 private:
  async::Future<void> plain(const std::string& method, channels::Value arguments = {});
  async::Future<channels::Value> strict(const std::string& method, channels::Value arguments = {});
  async::Future<bool> strictBool(const std::string& method, channels::Value arguments = {});
  void onEvent(const channels::Value& arguments);

  std::unique_ptr<channels::MethodChannel> channel_;
  std::shared_ptr<ScreenGeometry> screens_;
  WindowListeners listeners_;
};

}  // namespace tw::window_channel
