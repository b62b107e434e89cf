// StatusNotifierItem: the tray item on the session bus (org.kde.StatusNotifierItem with its menu
// as com.canonical.dbusmenu), as KDE, GNOME's AppIndicator extension and most panels show it.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

#include "plugins/tray/dbus_tray_types.h"
#include "plugins/tray/tray_item.h"

namespace tw::tray {

class SniAdaptor;
class DBusMenuAdaptor;

// Registers its own bus name and the objects /StatusNotifierItem and /MenuBar, then announces
// itself to the StatusNotifierWatcher, now or whenever a watcher takes the watcher's name later
// (a panel started after the client, or restarted). A primary click (Activate) reports the
// activation; the tray opens the menu itself on a secondary click. SNI trays show no text beside
// the icon, so the title goes into the tool tip's body under the tool tip's title.
class StatusNotifierItem final : public QObject, public TrayItem {
  Q_OBJECT
 public:
  static constexpr const char* kItemPath = "/StatusNotifierItem";
  static constexpr const char* kMenuPath = "/MenuBar";

  // Null when the bus is not reachable. Without a watcher the item waits for one, not shown.
  static std::unique_ptr<StatusNotifierItem> create(QDBusConnection bus,
                                                    TrayItemCallbacks callbacks, QString id);
  // Whether the watcher's name has an owner on `bus` right now.
  static bool watcherPresent(QDBusConnection bus);
  ~StatusNotifierItem() override;

  bool setIcon(const HostIcon& icon) override;
  bool setTitle(const std::string& title) override;
  void setToolTip(const std::string& toolTip) override;
  void setMenu(const std::vector<HostMenuEntry>& menu) override;
  bool openMenu() override { return false; }
  // The watcher took the item, and its owner has not gone since.
  bool isShown() const override { return shown_; }

  const QString& serviceName() const { return service_; }

  // Read by the adaptors.
  QString id() const { return id_; }
  QString title() const { return toolTip_; }
  SniPixmapList pixmaps() const { return pixmaps_; }
  SniToolTip toolTip() const;
  void activate() const;
  void contextMenu() const;
  // The dbusmenu side.
  uint revision() const { return revision_; }
  DBusMenuLayoutItem layout(int parentId, int depth, const QStringList& names) const;
  QVariantMap propertiesOf(int id) const;
  bool hasEntry(int id) const { return entries_.contains(id) || id == 0; }
  void menuEvent(int id, const QString& eventId);

 private:
  StatusNotifierItem(QDBusConnection bus, TrayItemCallbacks callbacks, QString id);
  void registerOnBus();
  void setShown(bool shown);
  int addEntries(const std::vector<HostMenuEntry>& entries, int parent);

  struct Entry {
    HostMenuEntry entry;  // children are kept as ids below
    std::vector<int> children;
  };

  QDBusConnection bus_;
  TrayItemCallbacks callbacks_;
  QString id_;
  QString service_;
  SniAdaptor* sni_ = nullptr;
  DBusMenuAdaptor* menu_ = nullptr;
  QObject* menuObject_ = nullptr;
  SniPixmapList pixmaps_;
  QString toolTip_;
  QString titleText_;
  std::map<int, Entry> entries_;  // by dbusmenu id; 0 is the root
  std::vector<int> rootChildren_;
  uint revision_ = 0;
  int nextId_ = 1;
  bool shown_ = false;
  // Each registration attempt; an answer to an older one is stale.
  int attempt_ = 0;
};

}  // namespace tw::tray
