#include "plugin_registry.h"

#include <QDBusConnection>
#include <QFileInfo>

#include "plugins/tray/status_notifier_item.h"
#include "xembed_tray_item.h"

namespace tw::host {

PluginRegistry::PluginRegistry(async::Scheduler& scheduler)
    : scheduler_(scheduler), messenger_(scheduler) {}

PluginRegistry::~PluginRegistry() = default;

void PluginRegistry::registerAll(PluginParts parts) {
  effects_ =
      parts.effects ? std::move(parts.effects) : std::make_unique<window::DesktopEffectBackend>();
  tray_ = std::make_unique<tray::TrayPlugin>(messenger_, std::move(parts.trayItems));
  registered_.push_back("TrayPlugin");
  wifi_ = std::make_unique<wifi::WifiSsidPlugin>(messenger_, parts.processes);
  registered_.push_back("WifiSsidPlugin");
  window_ = std::make_unique<window::WindowPlugin>(messenger_, parts.view, *effects_, scheduler_);
  registered_.push_back("WindowPlugin");
}

namespace {

// Without a known session bus the D-Bus library would start one of its own for the display;
// a session without one has no tray to show either.
bool sessionBusKnown() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

tray::TrayItemFactory desktopTrayItems() {
  return [](tray::TrayItemCallbacks callbacks) -> std::unique_ptr<tray::TrayItem> {
    if (!sessionBusKnown()) return XEmbedTrayItem::create(std::move(callbacks));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Panels without the StatusNotifier protocol may still run the older XEmbed tray.
    if (!tray::StatusNotifierItem::watcherPresent(bus))
      if (auto item = XEmbedTrayItem::create(callbacks)) return item;
    // Else the item waits on the bus for a panel that may start later.
    return tray::StatusNotifierItem::create(bus, std::move(callbacks), QStringLiteral("Tarnwick"));
  };
}

}  // namespace tw::host
