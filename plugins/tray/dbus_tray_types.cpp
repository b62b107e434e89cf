/*
 * Converts the tray's icon, tool tip and menu structs to and from D-Bus structures, and registers
 * them so that Qt can use them in adaptor calls and properties. Each writer and its reader go
 * through the members in the same order, because that order is the wire signature; changing one
 * side alone breaks the exchange. Lists of these structs go through Qt's own container streaming,
 * which calls the element operators here. Registration has to come before the first message that
 * carries one of the types.
 */
#include "plugins/tray/dbus_tray_types.h"

#include <QDBusMetaType>

namespace tw::tray {

// Wire signature (iiay).
QDBusArgument& operator<<(QDBusArgument& a, const SniPixmap& p) {
  a.beginStructure();
  a << p.width << p.height << p.bytes;
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, SniPixmap& p) {
  a.beginStructure();
  a >> p.width >> p.height >> p.bytes;
  a.endStructure();
  return a;
}

// Wire signature (sa(iiay)ss); the pixmap list goes out through the SniPixmap operator.
QDBusArgument& operator<<(QDBusArgument& a, const SniToolTip& t) {
  a.beginStructure();
  a << t.iconName << t.pixmaps << t.title << t.description;
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, SniToolTip& t) {
  a.beginStructure();
  a >> t.iconName >> t.pixmaps >> t.title >> t.description;
  a.endStructure();
  return a;
}

QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuLayoutItem& item) {
  a.beginStructure();
  a << item.id << item.properties;
  // The element type is declared up front, so an entry without children still writes a valid empty
  // array of variants.
  a.beginArray(qMetaTypeId<QDBusVariant>());
  // D-Bus signatures cannot be recursive, so each child is boxed in a variant; marshalling that
  // variant leads back into this operator.
  for (const DBusMenuLayoutItem& child : item.children)
    a << QDBusVariant(QVariant::fromValue(child));
  a.endArray();
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuLayoutItem& item) {
  a.beginStructure();
  a >> item.id >> item.properties;
  // Children are appended below, so a reused item must start empty.
  item.children.clear();
  a.beginArray();
  while (!a.atEnd()) {
    QDBusVariant v;
    a >> v;
    DBusMenuLayoutItem child;
    // A structure inside a variant arrives as a still undecoded QDBusArgument; streaming it out
    // recurses into this operator for the next menu level.
    v.variant().value<QDBusArgument>() >> child;
    item.children.append(child);
  }
  a.endArray();
  a.endStructure();
  return a;
}

QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItem& item) {
  a.beginStructure();
  a << item.id << item.properties;
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItem& item) {
  a.beginStructure();
  a >> item.id >> item.properties;
  a.endStructure();
  return a;
}

QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItemKeys& item) {
  a.beginStructure();
  a << item.id << item.properties;
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItemKeys& item) {
  a.beginStructure();
  a >> item.id >> item.properties;
  a.endStructure();
  return a;
}

// Wire signature (isvu).
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuEvent& e) {
  a.beginStructure();
  a << e.id << e.eventId << e.data << e.timestamp;
  a.endStructure();
  return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuEvent& e) {
  a.beginStructure();
  a >> e.id >> e.eventId >> e.data >> e.timestamp;
  a.endStructure();
  return a;
}

void registerDBusTrayTypes() {
  // The static initialiser runs once per process, even with concurrent first callers; later calls
  // do nothing.
  static const bool done = [] {
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmapList>();
    qDBusRegisterMetaType<SniToolTip>();
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<DBusMenuItemList>();
    qDBusRegisterMetaType<DBusMenuItemKeys>();
    qDBusRegisterMetaType<DBusMenuItemKeysList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEventList>();
    return true;
  }();
  (void)done;
}

}  // namespace tw::tray
