/*
 * Every setter here compares before it stores, so writing an equal value emits nothing and QML
 * bindings stay quiet. Most fields of a row share the one changed signal, so a single write makes
 * bindings on the others read again too. Sub-items come in through append(), from C++ or from the
 * QML list, and a press leaves through trigger().
 */
#include "ui/popup/popup_menu_item.h"

#include <QMetaMethod>

namespace tw::ui {

namespace {

template <typename T>
bool assignItemField(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void PopupMenuSection::setTitle(const QString& title) {
  if (assignItemField(title_, title)) emit titleChanged();
}

void CommonPopupMenuItem::setLabel(const QString& value) {
  if (assignItemField(label_, value)) emit changed();
}
void CommonPopupMenuItem::setSubtitle(const QString& value) {
  if (assignItemField(subtitle_, value)) emit changed();
}
void CommonPopupMenuItem::setIcon(const QVariant& value) {
  if (assignItemField(icon_, value)) emit changed();
}
void CommonPopupMenuItem::setDestructive(bool value) {
  if (assignItemField(destructive_, value)) emit changed();
}
void CommonPopupMenuItem::setChecked(bool value) {
  if (assignItemField(checked_, value)) emit changed();
}
void CommonPopupMenuItem::setEnabled(bool value) {
  if (assignItemField(enabled_, value)) emit changed();
}
void CommonPopupMenuItem::setSection(PopupMenuSection* value) {
  // Sections compare by address, so two with equal titles still count as different.
  if (assignItemField(section_, value)) emit changed();
}

void CommonPopupMenuItem::append(CommonPopupMenuItem* child) {
  // Null is dropped without a signal, while a child appended twice is listed twice.
  if (!child) return;
  children_.append(child);
  emit changed();
}

bool CommonPopupMenuItem::hasAction() const {
  // The signal lookup is done once and kept. Any connection to pressed counts as an action, from
  // QML or C++.
  static const QMetaMethod signal = QMetaMethod::fromSignal(&CommonPopupMenuItem::pressed);
  return action_ != nullptr || isSignalConnected(signal);
}

void CommonPopupMenuItem::trigger() {
  if (!enabled_) return;
  // With both kinds of handler set, both run, the C++ action before pressed.
  if (action_) action_();
  emit pressed();
}

QQmlListProperty<CommonPopupMenuItem> CommonPopupMenuItem::childList() {
  return QQmlListProperty<CommonPopupMenuItem>(
      this, &children_,
      [](QQmlListProperty<CommonPopupMenuItem>* list, CommonPopupMenuItem* child) {
        // Goes through append() to share its null check and signal; clearing works on the list
        // directly, so it emits changed itself and deletes no item.
        static_cast<CommonPopupMenuItem*>(list->object)->append(child);
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list) -> qsizetype {
        return static_cast<QList<CommonPopupMenuItem*>*>(list->data)->size();
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list, qsizetype i) {
        return static_cast<QList<CommonPopupMenuItem*>*>(list->data)->at(i);
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list) {
        static_cast<QList<CommonPopupMenuItem*>*>(list->data)->clear();
        emit static_cast<CommonPopupMenuItem*>(list->object)->changed();
      });
}

}  // namespace tw::ui

#include "moc_popup_menu_item.cpp"
