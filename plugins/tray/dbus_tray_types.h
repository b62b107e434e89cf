// D-Bus wire types of the StatusNotifierItem and com.canonical.dbusmenu interfaces.
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace tw::tray {

// One icon bitmap: ARGB32 pixels in network byte order.
struct SniPixmap {
  int width = 0;
  int height = 0;
  QByteArray bytes;
};
using SniPixmapList = QList<SniPixmap>;

struct SniToolTip {
  QString iconName;
  SniPixmapList pixmaps;
  QString title;
  QString description;
};

// (ia{sv}av): an entry, its properties and its children, each child inside a variant.
struct DBusMenuLayoutItem {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayoutItem> children;
};

struct DBusMenuItem {
  int id = 0;
  QVariantMap properties;
};
using DBusMenuItemList = QList<DBusMenuItem>;

struct DBusMenuItemKeys {
  int id = 0;
  QStringList properties;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

struct DBusMenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

QDBusArgument& operator<<(QDBusArgument& a, const SniPixmap& p);
const QDBusArgument& operator>>(const QDBusArgument& a, SniPixmap& p);
QDBusArgument& operator<<(QDBusArgument& a, const SniToolTip& t);
const QDBusArgument& operator>>(const QDBusArgument& a, SniToolTip& t);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuItemKeys& item);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuItemKeys& item);
QDBusArgument& operator<<(QDBusArgument& a, const DBusMenuEvent& e);
const QDBusArgument& operator>>(const QDBusArgument& a, DBusMenuEvent& e);

// Registers the types with Qt's D-Bus marshalling; safe to call more than once.
void registerDBusTrayTypes();

}  // namespace tw::tray

Q_DECLARE_METATYPE(tw::tray::SniPixmap)
Q_DECLARE_METATYPE(tw::tray::SniToolTip)
Q_DECLARE_METATYPE(tw::tray::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(tw::tray::DBusMenuItem)
Q_DECLARE_METATYPE(tw::tray::DBusMenuItemKeys)
Q_DECLARE_METATYPE(tw::tray::DBusMenuEvent)
