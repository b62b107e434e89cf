/*
 * Registers the plugins through PluginRegistry on one messenger, then calls each over its own
 * channel to show that it answers there.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>

#include "linux/runner/plugin_registry.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_error.h"
#include "platform/process/fake_process_runner.h"

namespace tw::host {
namespace {

// Qt keeps referring to argc and argv for the application's lifetime, so they are static. The
// instance is created once and must exist before a QWindow does.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "test_plugin_registry";
  static char* argv[] = {name, nullptr};
  static auto* instance = new QGuiApplication(argc, argv);
  return *instance;
}

TEST(PluginRegistry, RegistersTheOwnPluginsInOrderOnOneMessenger) {
  app();
  async::VirtualScheduler scheduler;
  // Declared before the registry, so the window outlives the plugin that is given it.
  QWindow view;
  PluginRegistry registry(scheduler);
  PluginParts parts;
  parts.view = &view;
  parts.processes = std::make_shared<process::FakeProcessRunner>();
  // A null item stands for a desktop without a tray; show then answers false instead of failing.
  parts.trayItems = [](tray::TrayItemCallbacks) { return std::unique_ptr<tray::TrayItem>(); };
  registry.registerAll(std::move(parts));
  EXPECT_EQ(registry.registered(),
            (std::vector<std::string>{"TrayPlugin", "WifiSsidPlugin", "WindowPlugin"}));
  auto window = channels::MethodChannel::client(registry.messenger(), "window");
  auto tray = channels::MethodChannel::client(registry.messenger(), "tray");
  auto wifi = channels::MethodChannel::client(registry.messenger(), "wifi_ssid");
  auto bound = window->invoke("ensureInitialized");
  auto visible = window->invoke("isVisible");
  auto noTray = tray->invoke("show", channels::Map{{"title", ""}});
  auto permission = wifi->invoke("checkPermission");
  scheduler.runUntilIdle();
  EXPECT_TRUE(bound.hasValue());
  EXPECT_EQ(visible.value(), channels::Value(false));  // hidden until the App shows it
  EXPECT_EQ(noTray.value(), channels::Value(false));   // no tray on this desktop
  // 0 is the code that the Wi-Fi client decodes as granted.
  EXPECT_EQ(permission.value(), channels::Value(0));
}

}  // namespace
}  // namespace tw::host
