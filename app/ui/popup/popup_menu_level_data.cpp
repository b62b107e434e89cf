/*
 * Holds a copy of one of the controller's levels and serves it to QML. A new controller, a new
 * index or the controller's levelsChanged all lead to reread(), which replaces the copy and tells
 * the bindings.
 */
#include "ui/popup/popup_menu_level_data.h"

#include "ui/popup/popup_menu_controller.h"

namespace tw::ui {

PopupMenuLevelData::PopupMenuLevelData(QObject* parent) : QObject(parent) {}

PopupMenuLevelData::~PopupMenuLevelData() = default;

void PopupMenuLevelData::setController(PopupMenuController* controller) {
  if (controller_ == controller) return;
  // The old connection goes first, or the former controller would still drive reread().
  disconnect(watch_);
  controller_ = controller;
  if (controller) {
    watch_ =
        connect(controller, &PopupMenuController::levelsChanged, this, &PopupMenuLevelData::reread);
  }
  emit controllerChanged();
  reread();
}

void PopupMenuLevelData::setIndex(int index) {
  if (index_ == index) return;
  index_ = index;
  emit indexChanged();
  reread();
}

QQmlListProperty<CommonPopupMenuItem> PopupMenuLevelData::itemList() {
  // These read level_ when called, not when the list was made. With no append or clear function
  // given, QML can only read the list.
  auto count = [](QQmlListProperty<CommonPopupMenuItem>* list) -> qsizetype {
    const auto* self = static_cast<PopupMenuLevelData*>(list->object);
    return self->level_ ? self->level_->items.size() : 0;
  };
  auto at = [](QQmlListProperty<CommonPopupMenuItem>* list, qsizetype i) {
    const auto* self = static_cast<PopupMenuLevelData*>(list->object);
    return self->level_ ? self->level_->items.value(i) : nullptr;
  };
  return {this, nullptr, count, at};
}

// Every change of the controller's levels is told, as its own list of levels is made anew.
void PopupMenuLevelData::reread() {
  // Taken before level_ is replaced below, as the comparison at the end needs the old rows.
  const QList<CommonPopupMenuItem*> before = items();
  const auto* levels = controller_ ? &controller_->resolvedLevels() : nullptr;
  if (levels && index_ >= 0 && index_ < static_cast<int>(levels->size())) {
    level_ = (*levels)[static_cast<std::size_t>(index_)];
  } else {
    // Covers no controller, the initial index −1 and an index past the last level.
    level_.reset();
  }
  emit changed();
  if (items() != before) emit itemsChanged();
}

}  // namespace tw::ui

#include "moc_popup_menu_level_data.cpp"
