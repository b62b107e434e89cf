/*
 * Answers the D-Bus calls and property reads for the tray item and its menu by forwarding them to
 * the StatusNotifierItem that both adaptors refer to. The adaptors keep no state of their own, so
 * each reply reflects the item as it is at that moment. Menu entries are addressed by the ids that
 * the item hands out in setMenu.
 */
#include "plugins/tray/sni_adaptors.h"

#include "plugins/tray/status_notifier_item.h"

namespace tw::tray {

SniAdaptor::SniAdaptor(QObject* holder, StatusNotifierItem& item)
    : QDBusAbstractAdaptor(holder), item_(item) {}

QString SniAdaptor::id() const { return item_.id(); }
QString SniAdaptor::title() const { return item_.title(); }
SniPixmapList SniAdaptor::iconPixmap() const { return item_.pixmaps(); }
SniToolTip SniAdaptor::toolTip() const { return item_.toolTip(); }
// Points the tray to the object that carries DBusMenuAdaptor.
QDBusObjectPath SniAdaptor::menu() const {
  return QDBusObjectPath(QString::fromLatin1(StatusNotifierItem::kMenuPath));
}

// The click position is dropped; the callback behind contextMenu takes no coordinates.
void SniAdaptor::ContextMenu(int, int) { item_.contextMenu(); }
void SniAdaptor::Activate(int, int) { item_.activate(); }
void SniAdaptor::SecondaryActivate(int, int) {}
void SniAdaptor::Scroll(int, const QString&) {}

DBusMenuAdaptor::DBusMenuAdaptor(QObject* holder, StatusNotifierItem& item)
    : QDBusAbstractAdaptor(holder), item_(item) {}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
  // Qt sends the return value first and the reference parameter second, so the reply is revision,
  // then layout.
  layout = item_.layout(parentId, recursionDepth, propertyNames);
  return item_.revision();
}

DBusMenuItemList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                     const QStringList& propertyNames) {
  DBusMenuItemList out;
  for (int id : ids) {
    // Unknown ids are left out, so the reply can be shorter than the request.
    if (!item_.hasEntry(id)) continue;
    QVariantMap properties = item_.propertiesOf(id);
    // An empty name list asks for all properties.
    if (!propertyNames.isEmpty())
      for (auto it = properties.begin(); it != properties.end();)
        it = propertyNames.contains(it.key()) ? std::next(it) : properties.erase(it);
    out.append({id, properties});
  }
  return out;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
  return QDBusVariant(item_.propertiesOf(id).value(name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  item_.menuEvent(id, eventId);
}

// Known entries get their events in order; ids without an entry are returned to the caller.
QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events) {
  QList<int> unknown;
  for (const DBusMenuEvent& e : events) {
    if (item_.hasEntry(e.id))
      item_.menuEvent(e.id, e.eventId);
    else
      unknown.append(e.id);
  }
  return unknown;
}

// False means no refresh is needed before opening, as setMenu already announces each new layout.
bool DBusMenuAdaptor::AboutToShow(int) { return false; }

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
  for (int id : ids)
    if (!item_.hasEntry(id)) idErrors.append(id);
  return {};
}

}  // namespace tw::tray

#include "moc_sni_adaptors.cpp"
