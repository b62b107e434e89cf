// SniAdaptor and DBusMenuAdaptor: the two D-Bus interfaces of the tray item, answering from
// the StatusNotifierItem that owns them.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "plugins/tray/dbus_tray_types.h"

namespace tw::tray {

// A forward declaration is enough, since the adaptors only hold a reference.
class StatusNotifierItem;

// Qt exports the properties, public slots and signals of this class as members of the named
// interface. Their names, capitals included, and their types are therefore the contract with the
// tray, and renaming one changes the protocol.
class SniAdaptor final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  Q_PROPERTY(QString IconName READ iconName)
  Q_PROPERTY(tw::tray::SniPixmapList IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ iconName)
  Q_PROPERTY(tw::tray::SniPixmapList OverlayIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionIconName READ iconName)
  Q_PROPERTY(tw::tray::SniPixmapList AttentionIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionMovieName READ iconName)
  Q_PROPERTY(tw::tray::SniToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menu)
  Q_PROPERTY(QString IconThemePath READ iconName)

 public:
  // The holder is the QObject registered on the bus; as parent it also owns the adaptor.
  SniAdaptor(QObject* holder, StatusNotifierItem& item);

  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const;
  QString title() const;
  QString status() const { return QStringLiteral("Active"); }
  // Zero stands for no particular window.
  int windowId() const { return 0; }
  // Also backs the overlay, attention, movie and theme path properties; with all names empty, the
  // picture has to come from IconPixmap.
  QString iconName() const { return {}; }
  SniPixmapList iconPixmap() const;
  SniPixmapList noPixmap() const { return {}; }
  SniToolTip toolTip() const;
  // False asks the tray to send a primary click to Activate instead of opening the menu.
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menu() const;

 public slots:
  void ContextMenu(int x, int y);
  void Activate(int x, int y);
  void SecondaryActivate(int x, int y);
  void Scroll(int delta, const QString& orientation);

 signals:
  // These change signals carry no value, except NewStatus: the tray reads the matching property
  // again, so the item must store the new value before emitting.
  void NewTitle();
  void NewIcon();
  void NewAttentionIcon();
  void NewOverlayIcon();
  void NewToolTip();
  void NewStatus(const QString& status);

 private:
  // Not owned: the item owns the holder object and, through it, this adaptor.
  StatusNotifierItem& item_;
};

// Works like SniAdaptor, but for the menu, and sits on a holder and object path of its own.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
  Q_PROPERTY(uint Version READ version)
  Q_PROPERTY(QString TextDirection READ textDirection)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

 public:
  DBusMenuAdaptor(QObject* holder, StatusNotifierItem& item);

  uint version() const { return 3; }
  QString textDirection() const { return QStringLiteral("ltr"); }
  QString status() const { return QStringLiteral("normal"); }
  QStringList iconThemePath() const { return {}; }

 public slots:
  // The non-const reference is a second output of the D-Bus method, not an input.
  uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                 tw::tray::DBusMenuLayoutItem& layout);
  tw::tray::DBusMenuItemList GetGroupProperties(const QList<int>& ids,
                                                const QStringList& propertyNames);
  QDBusVariant GetProperty(int id, const QString& name);
  // Only the id and the event name reach the item; data and timestamp are ignored.
  void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  QList<int> EventGroup(const tw::tray::DBusMenuEventList& events);
  bool AboutToShow(int id);
  // Two outputs: the ids that need an update, then the ids that are unknown.
  QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  void ItemsPropertiesUpdated(const tw::tray::DBusMenuItemList& updated,
                              const tw::tray::DBusMenuItemKeysList& removed);
  // A parent of 0 is the root, so the whole menu has to be fetched again; the revision is the one
  // GetLayout returns.
  void LayoutUpdated(uint revision, int parent);
  void ItemActivationRequested(int id, uint timestamp);

 private:
  StatusNotifierItem& item_;
};

}  // namespace tw::tray
