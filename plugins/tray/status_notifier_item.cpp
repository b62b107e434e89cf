/*
 * Keeps the tray item's icon, texts and menu, publishes them on the bus through the two adaptors,
 * and reports clicks back through the callbacks. Construction exports the objects, create then
 * claims the bus name, and only after that is the item announced to the watcher. The item counts
 * as shown once the watcher has answered without an error, and stops counting when the watcher's
 * name loses its owner. Setters store the new state first and then emit a signal, upon which the
 * tray reads it back through the adaptors. The menu is held as a flat map from id to entry, from
 * which layouts are built on request.
 */
#include "plugins/tray/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QtEndian>

#include "plugins/tray/sni_adaptors.h"

namespace tw::tray {

namespace {

constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

SniPixmap pixmapOf(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  SniPixmap p{image.width(), image.height(), {}};
  // Four bytes per pixel, so 22 x 22 gives 1936; the cast makes the multiplication run in
  // qsizetype rather than int.
  p.bytes.resize(qsizetype(image.width()) * image.height() * 4);
  auto* out = reinterpret_cast<quint32*>(p.bytes.data());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    // A pixel 0xAARRGGBB becomes the bytes AA RR GG BB whatever the host's byte order.
    for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian<quint32>(line[x]);
  }
  return p;
}

// dbusmenu labels use "_" for mnemonics; a tab right-aligns the detail in Qt-drawn menus.
QString labelOf(const HostMenuEntry& e) {
  // A label "a_b" with detail "Ctrl+B" becomes "a__b", a tab, then "Ctrl+B".
  QString label = QString::fromStdString(e.label).replace(QLatin1Char('_'), QStringLiteral("__"));
  if (e.detail) label += QLatin1Char('\t') + QString::fromStdString(*e.detail);
  return label;
}

// Counts from 1 across the process, so that several items get different bus names.
int serial() {
  static int n = 0;
  return ++n;
}

}  // namespace

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::create(QDBusConnection bus,
                                                               TrayItemCallbacks callbacks,
                                                               QString id) {
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<StatusNotifierItem> item(
      new StatusNotifierItem(std::move(bus), std::move(callbacks), std::move(id)));
  // On failure the unique_ptr destroys the item, whose destructor withdraws the objects already
  // exported.
  if (!item->bus_.registerService(item->service_)) return nullptr;
  if (watcherPresent(item->bus_)) item->registerOnBus();
  return item;
}

bool StatusNotifierItem::watcherPresent(QDBusConnection bus) {
  // The connection test comes first because interface() is null on a disconnected bus.
  return bus.isConnected() &&
         bus.interface()->isServiceRegistered(QString::fromLatin1(kWatcherService)).value();
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, TrayItemCallbacks callbacks, QString id)
    : bus_(std::move(bus)), callbacks_(std::move(callbacks)), id_(std::move(id)) {
  // Has to precede the exports below, so that the custom types are known before a call can arrive.
  registerDBusTrayTypes();
  entries_[0] = Entry{};
  // Process 4211 names its first item org.kde.StatusNotifierItem-4211-1.
  service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(serial());
  // ExportAdaptors publishes every adaptor of an object, so each path gets its own holder to keep
  // the two interfaces apart.
  auto* itemObject = new QObject(this);
  sni_ = new SniAdaptor(itemObject, *this);
  menuObject_ = new QObject(this);
  menu_ = new DBusMenuAdaptor(menuObject_, *this);
  bus_.registerObject(QString::fromLatin1(kItemPath), itemObject, QDBusConnection::ExportAdaptors);
  bus_.registerObject(QString::fromLatin1(kMenuPath), menuObject_, QDBusConnection::ExportAdaptors);
  // A panel that starts (or restarts) later gets the item announced again; one that goes takes
  // the item with it.
  auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(kWatcherService), bus_,
                                          QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty()) {
              // Makes an answer still under way stale, so it cannot mark the item shown after the
              // watcher has gone.
              ++attempt_;
              setShown(false);
            } else {
              registerOnBus();
            }
          });
}

StatusNotifierItem::~StatusNotifierItem() {
  bus_.unregisterObject(QString::fromLatin1(kItemPath));
  bus_.unregisterObject(QString::fromLatin1(kMenuPath));
  bus_.unregisterService(service_);
}

void StatusNotifierItem::registerOnBus() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
      QString::fromLatin1(kWatcherService), QStringLiteral("RegisterStatusNotifierItem"));
  call << service_;
  // Not awaited: the watcher may live in this very thread, and the UI must not block on it.
  const int attempt = ++attempt_;
  // As a child of the item, the pending call goes away with it and the handler cannot run on a
  // destroyed item.
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, attempt](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            // If attempt 1 is pending when the owner goes (2) and a new one comes (3), only the
            // answer to 3 counts.
            if (attempt == attempt_) setShown(!answered->isError());
          });
}

void StatusNotifierItem::setShown(bool shown) {
  // The callback hears changes only, so a repeated registration that succeeds stays silent.
  if (shown_ == shown) return;
  shown_ = shown;
  if (callbacks_.shownChanged) callbacks_.shownChanged(shown);
}

bool StatusNotifierItem::setIcon(const HostIcon& icon) {
  SniPixmapList pixmaps;
  for (const QImage& image : icon.images) pixmaps.append(pixmapOf(image));
  // The size test must come first: std::equal with three iterators relies on the second list being
  // at least as long.
  const bool changed =
      pixmaps.size() != pixmaps_.size() ||
      !std::equal(pixmaps.begin(), pixmaps.end(), pixmaps_.begin(),
                  [](const SniPixmap& a, const SniPixmap& b) {
                    return a.width == b.width && a.height == b.height && a.bytes == b.bytes;
                  });
  pixmaps_ = std::move(pixmaps);
  if (changed) emit sni_->NewIcon();
  return changed;
}

bool StatusNotifierItem::setTitle(const std::string& title) {
  const QString text = QString::fromStdString(title);
  if (text == titleText_) return false;
  titleText_ = text;
  // The title is shown as the tool tip's description, hence NewToolTip and not NewTitle.
  emit sni_->NewToolTip();
  return true;
}

void StatusNotifierItem::setToolTip(const std::string& toolTip) {
  const QString text = QString::fromStdString(toolTip);
  if (text == toolTip_) return;
  toolTip_ = text;
  // This text serves as both the Title property and the tool tip's heading, so both signals are
  // due.
  emit sni_->NewTitle();
  emit sni_->NewToolTip();
}

SniToolTip StatusNotifierItem::toolTip() const {
  SniToolTip t;
  t.title = toolTip_;
  t.description = titleText_;
  return t;
}

void StatusNotifierItem::activate() const {
  if (callbacks_.activated) callbacks_.activated();
}

void StatusNotifierItem::contextMenu() const {
  if (callbacks_.menuRequested) callbacks_.menuRequested();
}

// Numbers entries depth first: A, B with child C, then D get 1, 2, 3, 4. The parent must already
// be in the map. The result counts this level only.
int StatusNotifierItem::addEntries(const std::vector<HostMenuEntry>& entries, int parent) {
  for (const HostMenuEntry& e : entries) {
    const int id = nextId_++;
    Entry stored;
    stored.entry = e;
    // The tree lives in the id lists, so the copied subtree is dropped.
    stored.entry.children.clear();
    entries_[id] = std::move(stored);
    entries_[parent].children.push_back(id);
    if (e.kind == HostMenuEntry::Kind::submenu) addEntries(e.children, id);
  }
  return int(entries.size());
}

void StatusNotifierItem::setMenu(const std::vector<HostMenuEntry>& menu) {
  // Ids restart at 1 with each menu, so an id has meaning only within the current revision.
  entries_.clear();
  entries_[0] = Entry{};
  nextId_ = 1;
  addEntries(menu, 0);
  ++revision_;
  emit menu_->LayoutUpdated(revision_, 0);
}

QVariantMap StatusNotifierItem::propertiesOf(int id) const {
  QVariantMap p;
  const auto it = entries_.find(id);
  // An unknown id yields an empty map.
  if (it == entries_.end()) return p;
  if (id == 0) {
    p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return p;
  }
  const HostMenuEntry& e = it->second.entry;
  if (e.kind == HostMenuEntry::Kind::separator) {
    p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    return p;
  }
  p.insert(QStringLiteral("label"), labelOf(e));
  p.insert(QStringLiteral("enabled"), e.enabled);
  if (e.kind == HostMenuEntry::Kind::checkbox) {
    p.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
    p.insert(QStringLiteral("toggle-state"), e.checked ? 1 : 0);
  }
  if (e.kind == HostMenuEntry::Kind::submenu)
    p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
  return p;
}

// A depth of 0 gives the entry alone, 1 adds its direct children, and a negative depth takes the
// whole subtree. The name filter applies at every level.
DBusMenuLayoutItem StatusNotifierItem::layout(int parentId, int depth,
                                              const QStringList& names) const {
  DBusMenuLayoutItem item;
  item.id = parentId;
  item.properties = propertiesOf(parentId);
  if (!names.isEmpty())
    for (auto it = item.properties.begin(); it != item.properties.end();)
      it = names.contains(it.key()) ? std::next(it) : item.properties.erase(it);
  const auto found = entries_.find(parentId);
  // An unknown parent comes back with its id but no properties or children.
  if (found == entries_.end() || depth == 0) return item;
  for (int child : found->second.children)
    item.children.append(layout(child, depth < 0 ? -1 : depth - 1, names));
  return item;
}

void StatusNotifierItem::menuEvent(int id, const QString& eventId) {
  // Other events, such as hovering or opening, are ignored.
  if (eventId != QLatin1String("clicked")) return;
  const auto it = entries_.find(id);
  if (it == entries_.end() || id == 0) return;
  const HostMenuEntry& e = it->second.entry;
  // Checked here as well, since a click may come from a tray that still draws an older state.
  if (!e.enabled || e.kind == HostMenuEntry::Kind::separator ||
      e.kind == HostMenuEntry::Kind::submenu)
    return;
  // Reports the host's own entry id, not the dbusmenu number.
  if (callbacks_.selected) callbacks_.selected(e.id);
}

}  // namespace tw::tray

#include "moc_status_notifier_item.cpp"
