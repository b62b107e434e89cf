#include "ui/popup/popup_menu_level_data.h"

#include "ui/popup/popup_menu_controller.h"

namespace tw::ui {

PopupMenuLevelData::PopupMenuLevelData(QObject* parent) : QObject(parent) {}

PopupMenuLevelData::~PopupMenuLevelData() = default;

void PopupMenuLevelData::setController(PopupMenuController* controller) {
  if (controller_ == controller) return;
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

QVariantList PopupMenuLevelData::items() const {
  QVariantList out;
  if (!level_) return out;
  for (CommonPopupMenuItem* item : level_->items) out.append(QVariant::fromValue(item));
  return out;
}

// Every change of the controller's levels is told, as its own list of levels is made anew.
void PopupMenuLevelData::reread() {
  const auto* levels = controller_ ? &controller_->resolvedLevels() : nullptr;
  if (levels && index_ >= 0 && index_ < static_cast<int>(levels->size())) {
    level_ = (*levels)[static_cast<std::size_t>(index_)];
  } else {
    level_.reset();
  }
  emit changed();
}

}  // namespace tw::ui

#include "moc_popup_menu_level_data.cpp"
