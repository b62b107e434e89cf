/*
 * Runs one page's bar search, and beside it the keyword list, sort mode and the overflow menu's
 * rows. Bar sizes are gathered in input_, relayout() turns them into the open rectangles, and the
 * drawn geometry is worked out on demand from these, the origin and the motion's current frame;
 * frameChanged tells readers to ask again. Opening and closing keep one order: measure, flip the
 * searching flag, then move; an open search counts as settled once the move ends. Ctrl+F comes in
 * through an event filter on the window and acts only for the page in front.
 */
#include "ui/scaffold/scaffold_controller.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqml.h>

#include "ui/layout/page_scopes.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/navigation/route.h"
#include "ui/navigation/route_frame.h"
#include "ui/navigation/ticker_gate.h"
#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/bar_fold.h"
#include "ui/scaffold/icon_button_object.h"
#include "ui/scaffold/search_state_object.h"

namespace tw::ui {

ScaffoldController::ScaffoldController(QQuickItem* parent)
    : QQuickItem(parent), motion_(std::make_unique<SearchMotion>(uiFrameClock())) {
  motion_->setOnFrame([this] { emit frameChanged(); });
  // Only a stop settles, and it takes the flag's value, so a finished close leaves searchSettled
  // false.
  motion_->setOnStatus([this](bool runs) {
    if (!runs) setSettled(searching_);
    emit frameChanged();
  });
  input_.cancel = compact_;
  layout_ = SearchLayerLayout::make(input_);
  tickers_ =
      std::make_unique<TickerGate>(this, [this](bool enabled) { motion_->setMuted(!enabled); });
}

ScaffoldController::~ScaffoldController() {
  if (window_) window_->removeEventFilter(this);
}

void ScaffoldController::componentComplete() {
  QQuickItem::componentComplete();
  refreshRoute();
}

void ScaffoldController::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) watchWindow(data.window);
  if (change == ItemSceneChange || change == ItemParentHasChanged) refreshRoute();
}

void ScaffoldController::watchWindow(QQuickWindow* window) {
  if (window_ == window) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

// A page on the first route, or in no route frame, implies no dismissal. Scene and parent changes
// come back here because the enclosing frame may then be another one.
void ScaffoldController::refreshRoute() {
  RouteFrame* frame = RouteFrame::of(this);
  Route* route = frame ? frame->route() : nullptr;
  const bool implies = route && !route->isFirst();
  if (implies == impliesDismissal_) return;
  impliesDismissal_ = implies;
  emit routeChanged();
}

bool ScaffoldController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped and the rest must be exactly Ctrl, so Ctrl+Shift+F passes on. So
    // does a refused shortcut, which leaves the key to another page's filter on the same window.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F && mods == Qt::ControlModifier && handleSearchShortcut()) {
      return true;
    }
  }
  return QQuickItem::eventFilter(watched, event);
}

void ScaffoldController::setSearchState(SearchStateObject* state) {
  if (searchState_ == state) return;
  searchState_ = state;
  // A new record keeps the open or closed search; without one the search is gone at once.
  if (!state && searching_) {
    setSearching(false);
    setSearchTextValue(QString());
    motion_->jumpTo(false);
    setSettled(false);
  }
  emit searchStateChanged();
}

void ScaffoldController::setCompact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  emit inputsChanged();
  relayout();
}

void ScaffoldController::setSortable(bool sortable) {
  if (sortable_ == sortable) return;
  sortable_ = sortable;
  if (!sortable && sortMode_) {
    sortMode_ = false;
    emit sortModeChanged();
  }
  emit sortableChanged();
}

#define TW_LAYOUT_SETTER(name, field)       \
  void ScaffoldController::name(double v) { \
    if (field == v) return;                 \
    field = v;                              \
    relayout();                             \
  }
TW_LAYOUT_SETTER(setExtent, input_.extent)
TW_LAYOUT_SETTER(setStartPadding, input_.startPadding)
TW_LAYOUT_SETTER(setEndPadding, input_.endPadding)
TW_LAYOUT_SETTER(setTrailingWidth, input_.trailingWidth)
#undef TW_LAYOUT_SETTER

void ScaffoldController::setBarWidth(double w) {
  if (input_.bar.width() == w) return;
  input_.bar.setWidth(w);
  relayout();
}

void ScaffoldController::setBarHeight(double h) {
  if (input_.bar.height() == h) return;
  input_.bar.setHeight(h);
  relayout();
}

void ScaffoldController::setRightToLeft(bool rtl) {
  if (input_.rightToLeft == rtl) return;
  input_.rightToLeft = rtl;
  relayout();
}

// Both signals are needed: the sizes notify through layoutChanged, but rectangles such as
// fieldHome and pillRect notify through frameChanged, even while no motion runs.
void ScaffoldController::relayout() {
  input_.cancel = compact_;
  layout_ = SearchLayerLayout::make(input_);
  emit layoutChanged();
  emit frameChanged();
}

// During a close searching_ is already false, so the running motion, and after it any overBar
// above 0, keeps the layer shown.
bool ScaffoldController::layerShown() const {
  return searching_ || motion_->isAnimating() || channel(SearchChannel::overBar) > 0;
}

SearchLayerFrame ScaffoldController::layerFrame() const {
  return searchLayerFrame(input_, layout_, origin_, motion_->frame());
}

// The origin is passed on only when it is a single button. swellScale() must use the same
// arguments, or the shift and the scale would belong to different swells.
double ScaffoldController::swellShift() const {
  const auto& f = motion_->frame();
  const bool lone = origin_ && origin_->single;
  return searchSwell(swellWidth_, swellCollapse_,
                     f[SearchChannel::lift] + f[SearchChannel::actionSwell], f,
                     lone ? origin_ : std::nullopt)
      .shift;
}

double ScaffoldController::swellScale() const {
  const auto& f = motion_->frame();
  const bool lone = origin_ && origin_->single;
  return searchSwell(swellWidth_, swellCollapse_,
                     f[SearchChannel::lift] + f[SearchChannel::actionSwell], f,
                     lone ? origin_ : std::nullopt)
      .scale;
}

double ScaffoldController::leadingScale() const {
  const auto& f = motion_->frame();
  return searchSwell(input_.extent, 0, f[SearchChannel::lift], f, std::nullopt).scale;
}

// Gives the item's rectangle in bar coordinates, or nothing when the item is missing, has no area
// or is hidden, be it by itself or through an ancestor, since isVisible() covers both.
std::optional<QRectF> ScaffoldController::rectOf(QQuickItem* item) const {
  if (!item || !barItem_ || !item->isVisible() || item->width() <= 0 || item->height() <= 0) {
    return std::nullopt;
  }
  return item->mapRectToItem(barItem_, QRectF(0, 0, item->width(), item->height()));
}

std::optional<SearchOrigin> ScaffoldController::measureOrigin() const {
  return SearchOrigin::measure(rectOf(swellItem_), rectOf(leadItem_), rectOf(leadingItem_),
                               input_.extent);
}

void ScaffoldController::setSearching(bool searching) {
  if (searching_ == searching) return;
  searching_ = searching;
  emit searchingChanged();
}

void ScaffoldController::setSettled(bool settled) {
  if (searchSettled_ == settled) return;
  searchSettled_ = settled;
  emit searchSettledChanged();
}

void ScaffoldController::setSearchTextValue(const QString& text) {
  if (searchText_ == text) return;
  searchText_ = text;
  emit searchTextChanged();
}

// Set searching_ before calling this: with animations off the move is over at once and settled
// takes the flag's value here. Otherwise the motion's status callback settles it at the stop.
void ScaffoldController::moveSearch(bool opening) {
  setSettled(false);
  if (disableAnimations_) {
    motion_->jumpTo(opening);
    setSettled(searching_);
    return;
  }
  const bool lone = origin_ && origin_->single;
  const bool pinch = origin_ && origin_->pinch.has_value();
  motion_->moveTo(opening, searchReturnFor(origin_.has_value(), lone, compact_, pinch));
}

void ScaffoldController::enterSearch() {
  if (!searchState_) return;
  // Measured before searching turns true, since bindings on that flag may hide or move the button
  // the search grows from.
  origin_ = measureOrigin();
  setSearching(true);
  moveSearch(true);
  emit focusRequested(false);
}

void ScaffoldController::exitSearch() {
  if (!searching_) return;
  // Taken while the field is still open; the later remeasure reuses this value instead of reading
  // a field that has closed.
  const std::optional<QRectF> field = rectOf(fieldItem_);
  if (origin_) origin_ = origin_->withField(field);
  // Dropping focus below may report a lost focus; the search is already on its way out.
  setSearching(false);
  clearInput();
  emit unfocusRequested();
  moveSearch(false);
  // The closed bar is laid out only by the next frame: measure where the field returns then.
  QPointer<ScaffoldController> self(this);
  auto remeasure = [self, field] {
    if (!self) return;
    if (auto fresh = self->measureOrigin()) {
      self->origin_ = fresh->withField(field);
      emit self->frameChanged();
    }
  };
  if (window_) {
    // The handle exists only once connect() returns, so the lambda shares it through this pointer
    // and cuts itself off after one frame. The update() below asks for that frame, as an idle
    // window may render none.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window_, &QQuickWindow::afterAnimating, this, [connection, remeasure] {
      QObject::disconnect(*connection);
      remeasure();
    });
    window_->update();
  } else {
    QTimer::singleShot(0, this, remeasure);
  }
}

void ScaffoldController::exitLayer() {
  exitSearch();
  if (sortMode_) {
    sortMode_ = false;
    emit sortModeChanged();
  }
}

void ScaffoldController::editSearchText(const QString& text) {
  setSearchTextValue(text);
  if (searchState_) emit searchState_->search(text);
}

void ScaffoldController::clearInput() {
  setSearchTextValue(QString());
  if (searchState_) emit searchState_->search(QString());
}

void ScaffoldController::fieldFocusLost() {
  if (searching_ && !compact_ && searchText_.isEmpty()) exitSearch();
}

void ScaffoldController::cancelDockedSearch() {
  clearInput();
  emit unfocusRequested();
}

// Emits without comparing, so callers first check that the list really changes.
void ScaffoldController::setKeywords(const QStringList& keywords) {
  keywords_ = keywords;
  emit keywordsChanged();
  emit keywordsUpdate(keywords_);
}

void ScaffoldController::addKeyword(const QString& keyword) {
  // The comparison is case-sensitive: with "tag" in the list, "Tag" is still added but a second
  // "tag" is not.
  if (keywords_.contains(keyword)) return;
  setKeywords(keywords_ + QStringList{keyword});
}

void ScaffoldController::removeKeyword(const QString& keyword) {
  if (!keywords_.contains(keyword)) return;
  QStringList next = keywords_;
  next.removeAll(keyword);
  setKeywords(next);
}

void ScaffoldController::toggleSortMode() {
  if (!sortable_ && !sortMode_) return;
  sortMode_ = !sortMode_;
  emit sortModeChanged();
}

bool ScaffoldController::isFrontmost() const {
  if (!window_ || !isVisible()) return false;
  auto* activity = qobject_cast<PageActivityScopeAttached*>(
      qmlAttachedPropertiesObject<PageActivityScope>(const_cast<ScaffoldController*>(this)));
  if (activity && !activity->active()) return false;
  QQuickItem* item = const_cast<ScaffoldController*>(this);
  // Climbs outwards from the innermost navigator, going on from the frame's parent to leave the
  // frame just checked. With two nested navigators, a current inner route inside an outer route
  // that is not current gives false; a page in no frame passes.
  while (RouteFrame* frame = RouteFrame::of(item)) {
    Route* route = frame->route();
    if (!route || !route->isCurrent()) return false;
    item = frame->parentItem();
  }
  return true;
}

bool ScaffoldController::handleSearchShortcut() {
  if (!searchState_ || sortMode_ || !isFrontmost()) return false;
  if (searching_ || docked_) {
    emit focusRequested(true);
  } else {
    enterSearch();
  }
  return true;
}

// An action gets its row on first use and the same one afterwards, so repeated folds hand the menu
// the same objects, kept up to date by the action's changed signal.
CommonPopupMenuItem* ScaffoldController::rowFor(IconButtonObject* action) {
  QPointer<CommonPopupMenuItem>& row = rows_[action];
  if (!row) {
    row = new CommonPopupMenuItem(this);
    // Keeps the QML engine from collecting a row that QML has touched; its life is governed by
    // this parent and by its action.
    QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
    QPointer<CommonPopupMenuItem> target = row;
    QPointer<IconButtonObject> source = action;
    auto sync = [target, source] {
      if (!target || !source) return;
      target->setLabel(source->tooltip());
      target->setIcon(source->glyph());
      target->setChecked(source->selected());
      // A loading action shows its row disabled.
      if (source->actionable() && !source->isLoading()) {
        target->setAction([source] {
          if (source) source->trigger();
        });
      } else {
        target->setAction(nullptr);
      }
      emit target->changed();
    };
    connect(action, &IconButtonObject::changed, row, sync);
    // The dying action serves only as a key here. Its entry must go, because a new action could be
    // allocated at the same address and would then be given the old row, which no longer follows
    // anything.
    connect(action, &QObject::destroyed, this, [this, action] {
      if (auto it = rows_.find(action); it != rows_.end()) {
        if (*it) (*it)->deleteLater();
        rows_.erase(it);
      }
    });
    sync();
  }
  return row;
}

// Null entries are skipped in both lists. If foldBarActions() keeps [a, b] and overflows [c, d],
// and the page adds row m, the bar is [a, b] and the menu is c's row, d's row, then m.
ScaffoldController::Fold ScaffoldController::fold(bool hasSearch,
                                                  const QList<IconButtonObject*>& actions,
                                                  int reserved, IconButtonObject* primary,
                                                  IconButtonObject* confirmation,
                                                  const QList<CommonPopupMenuItem*>& menuItems) {
  std::vector<IconButtonObject*> list;
  for (IconButtonObject* a : actions) {
    if (a) list.push_back(a);
  }
  const auto result =
      foldBarActions(hasSearch, list, reserved, primary, confirmation, !menuItems.isEmpty());
  Fold out;
  out.bar = QList<IconButtonObject*>(result.bar.begin(), result.bar.end());
  for (IconButtonObject* a : result.overflow) out.menu.append(rowFor(a));
  for (CommonPopupMenuItem* item : menuItems) {
    if (item) out.menu.append(item);
  }
  return out;
}

}  // namespace tw::ui

#include "moc_scaffold_controller.cpp"
