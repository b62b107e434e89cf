/*
 * Keeps each of a page's lists in a slot of guarded pointers and lets QML edit it through a list
 * property whose functions work directly on that slot. An edit that alters a slot ends in tell(),
 * which watches the present entries afresh, then emits the list's own signal and the general one.
 * The destruction of an entry takes the same path, so readers hear of it like an edit.
 */
#include "ui/scaffold/scaffold_actions.h"

namespace tw::ui {

ScaffoldActions::ScaffoldActions(QObject* parent) : QObject(parent) {}

ScaffoldActions::~ScaffoldActions() = default;

// Every change re-watches the entries (a bar holds a handful), so a destroyed one is dropped
// and told as a change of its list.
template <typename T>
void ScaffoldActions::tell(Slot<T>& slot) {
  for (const auto& watch : slot.watches) disconnect(watch);
  slot.watches.clear();
  for (const QPointer<T>& p : slot.items) {
    if (!p) continue;
    slot.watches.append(connect(p.data(), &QObject::destroyed, this, [this, &slot] {
      // Qt clears QPointers before it emits destroyed, so the null test already finds the dying
      // entry.
      slot.items.removeIf([](const QPointer<T>& q) { return q.isNull(); });
      tell(slot);
    }));
  }
  emit(this->*(slot.changed))();
  emit changed();
}

template <typename T>
QQmlListProperty<T> ScaffoldActions::listOf(Slot<T>& slot) {
  using List = QQmlListProperty<T>;
  // The list property takes plain function pointers, so these lambdas capture nothing and reach
  // the slot through list->object and list->data.
  static constexpr auto told = [](List* list) {
    static_cast<ScaffoldActions*>(list->object)->tell(*static_cast<Slot<T>*>(list->data));
  };
  auto append = [](List* list, T* item) {
    static_cast<Slot<T>*>(list->data)->items.append(item);
    told(list);
  };
  auto count = [](List* list) -> qsizetype {
    return static_cast<Slot<T>*>(list->data)->items.size();
  };
  auto at = [](List* list, qsizetype i) -> T* {
    // value() gives a null pointer for an index out of range.
    return static_cast<Slot<T>*>(list->data)->items.value(i).data();
  };
  auto clear = [](List* list) {
    auto* s = static_cast<Slot<T>*>(list->data);
    if (s->items.isEmpty()) return;
    s->items.clear();
    told(list);
  };
  auto replace = [](List* list, qsizetype i, T* item) {
    auto* s = static_cast<Slot<T>*>(list->data);
    // Writing b over entry 1 of [a, b] is no change and emits nothing.
    if (i < 0 || i >= s->items.size() || s->items[i] == item) return;
    s->items[i] = item;
    told(list);
  };
  auto removeLast = [](List* list) {
    auto* s = static_cast<Slot<T>*>(list->data);
    if (s->items.isEmpty()) return;
    s->items.removeLast();
    told(list);
  };
  return List(this, &slot, append, count, at, clear, replace, removeLast);
}

QQmlListProperty<IconButtonObject> ScaffoldActions::actionList() { return listOf(actions_); }
QQmlListProperty<IconButtonObject> ScaffoldActions::selectionList() { return listOf(selection_); }
QQmlListProperty<IconButtonObject> ScaffoldActions::searchList() { return listOf(search_); }
QQmlListProperty<CommonPopupMenuItem> ScaffoldActions::menuList() { return listOf(menu_); }
QQmlListProperty<QQmlComponent> ScaffoldActions::widgetList() { return listOf(widgets_); }

}  // namespace tw::ui

#include "moc_scaffold_actions.cpp"
