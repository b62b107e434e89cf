/*
 * Turns a tree of menu items and the list of opened steps into levels, and presses into row
 * actions. rowAt() finds the row under a scene point and actionFor() builds what it would do;
 * press_ works through them for the mouse and for a press carried in by the route. Opening a
 * sub-menu adds a step, resolves the levels and springs unfold_ from 0 to 1. Closing one merely
 * starts the spring towards 0, and the spring's listener removes the step once it has settled.
 */
#include "ui/popup/popup_menu_controller.h"

#include <QMouseEvent>
#include <algorithm>

#include "ui/button/elastic_press.h"
#include "ui/kit/typed_list_model.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/popup/overlay_clock.h"
#include "ui/popup/popup_menu_card.h"
#include "ui/popup/popup_menu_row.h"

namespace tw::ui {

namespace {

const SpringDescription& unfoldSpring() {
  static const SpringDescription spring = *SpringDescription::withDuration(0.42, 0.15);
  return spring;
}

const SpringDescription& foldSpring() {
  static const SpringDescription spring = *SpringDescription::withDuration(0.34, 0);
  return spring;
}

// A row of the levels model: the level's depth, its key.
struct MenuLevelRow {
  int level = 0;
  bool operator==(const MenuLevelRow&) const = default;

  static constexpr std::string_view recordName = "MenuLevelRow";
  template <class Self = MenuLevelRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("level", &Self::level));
    return table;
  }
};

using MenuLevelRows = TypedListModel<MenuLevelRow>;

// Passing false keeps the lookup from creating an attached object on items that have none, so a
// hit test leaves the items it visits untouched.
PopupMenuRowAttached* rowInfo(QQuickItem* item) {
  auto* info =
      qobject_cast<PopupMenuRowAttached*>(qmlAttachedPropertiesObject<PopupMenuRow>(item, false));
  return info && info->isRow() ? info : nullptr;
}

}  // namespace

// unfold_ starts at 1, the resting value of a fully open top level, so the first level shows
// without an unfold. The model of levels is keyed by depth and owned by this item.
PopupMenuController::PopupMenuController(QQuickItem* parent)
    : QQuickItem(parent),
      levelRows_(new MenuLevelRows(&MenuLevelRow::level, this)),
      unfold_(uiFrameClock(), 1) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  press_ = std::make_unique<MenuPress>([this](QPointF scene) { return rowAt(scene); },
                                       [this] { emit highlightChanged(); },
                                       [this] {
                                         // Counted before the signal, so a binding on
                                         // selectionClicks reads the new number.
                                         ++selectionClicks_;
                                         emit selectionClick();
                                       });
  unfold_.addListener([this] {
    emit unfoldChanged();
    // Acts when the spring has stopped with a target still pending; the frames in between just
    // report the new value.
    if (!unfold_.isMoving() && unfoldTarget_) {
      const double target = *unfoldTarget_;
      // Cleared before the jumps below, so a notification they cause finds no pending target and
      // does not finish the same run twice.
      unfoldTarget_.reset();
      // A target of 0 with folding_ already false belongs to a fold that push() has overtaken, and
      // its step must stay.
      if (target == 0) {
        // The fold has run: the level goes and the highlight lands on the row it came from.
        if (!folding_) return;
        folding_ = false;
        emit foldingChanged();
        // Read before the step is removed; this is the row in the level below that opened the
        // sub-menu.
        const int from = steps_.back().index;
        steps_.pop_back();
        resolve();
        // A highlight on the header row would point at a row that went with the level.
        if (press_->highlighted() == -1) press_->setHighlighted(from);
        // The level now on top was fully open already, so the value returns to 1 without a second
        // animation.
        unfold_.jumpTo(1);
      } else if (!folding_) {
        unfold_.jumpTo(1);
      }
    }
  });
}

PopupMenuController::~PopupMenuController() {
  // The route can outlive the menu, so its callbacks are taken back here. They also check a
  // guarded pointer to the menu themselves.
  if (route_) {
    route_->carriedPress() = CarriedPress{};
    route_->surface() = nullptr;
  }
}

// Appending and clearing go through the controller to resolve the levels again, while counting and
// reading use items_ directly through the data pointer.
QQmlListProperty<CommonPopupMenuItem> PopupMenuController::itemList() {
  return QQmlListProperty<CommonPopupMenuItem>(
      this, &items_,
      [](QQmlListProperty<CommonPopupMenuItem>* list, CommonPopupMenuItem* item) {
        auto* self = static_cast<PopupMenuController*>(list->object);
        self->items_.append(item);
        self->resolve();
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list) -> qsizetype {
        return static_cast<QList<CommonPopupMenuItem*>*>(list->data)->size();
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list, qsizetype i) {
        return static_cast<QList<CommonPopupMenuItem*>*>(list->data)->at(i);
      },
      [](QQmlListProperty<CommonPopupMenuItem>* list) {
        auto* self = static_cast<PopupMenuController*>(list->object);
        self->items_.clear();
        self->resolve();
      });
}

// The steps are kept, so open sub-menus stay open as long as they still resolve against the new
// items.
void PopupMenuController::setItems(QList<CommonPopupMenuItem*> items) {
  items_ = std::move(items);
  resolve();
}

// Rebuilds the levels from items_ and steps_, and has to follow a change to either. There is one
// root level plus one per resolved step: if two steps are open but just the first still resolves,
// levels_ has 2 entries and steps_ is cut to 1.
void PopupMenuController::resolve() {
  levels_ = resolveMenuLevels(items_, steps_);
  if (levelRects_.size() > levels_.size()) {
    levelRects_.resize(levels_.size());
    // Reports level 0 with its own unchanged numbers to recompute contentSize without the levels
    // that are gone.
    reportLevelSize(0, levelRects_.empty() ? 0 : levelRects_[0].top(),
                    levelRects_.empty() ? 0 : levelRects_[0].width(),
                    levelRects_.empty() ? 0 : levelRects_[0].height());
  }
  // Steps that no longer resolve go with the levels they opened.
  if (levels_.size() - 1 < steps_.size()) steps_.resize(levels_.size() - 1);
  std::vector<MenuLevelRow> rows(levels_.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].level = static_cast<int>(i);
  // The cast holds because the constructor creates the model with exactly this type.
  static_cast<MenuLevelRows*>(levelRows_)->set(std::move(rows));
  emit levelsChanged();
}

QAbstractItemModel* PopupMenuController::levels() const { return levelRows_; }

int PopupMenuController::highlighted() const { return press_->highlighted().value_or(kNone); }

void PopupMenuController::setRoute(CommonPopupRoute* route) {
  if (route_ == route) return;
  // The old route is unhooked first, or it would go on sending its carried press to this menu.
  if (route_) {
    disconnect(route_, nullptr, this, nullptr);
    route_->carriedPress() = CarriedPress{};
    route_->surface() = nullptr;
  }
  route_ = route;
  connectRoute();
  emit routeChanged();
  emit platterShowsChanged();
}

void PopupMenuController::connectRoute() {
  if (!route_) return;
  connect(route_, &CommonPopupRoute::platterChanged, this,
          &PopupMenuController::platterShowsChanged);
  // The route keeps these callbacks, so they hold a guarded pointer and do nothing once the menu
  // is gone.
  QPointer<PopupMenuController> self(this);
  // A carried press squishes the card as a press of its own would, while no platter shows.
  route_->carriedPress() = CarriedPress{[self](QPointF scene) {
                                          if (!self) return;
                                          if (ElasticPress* e = self->elastic()) {
                                            // carried() still tells whether an earlier slide has
                                            // begun the press, since slideCarried() runs after
                                            // this. The first slide therefore presses the card and
                                            // later ones drag it.
                                            if (!self->press_->carried() && !self->platterShows())
                                              e->pressAt(scene);
                                            else if (self->press_->carried())
                                              e->dragTo(scene);
                                          }
                                          self->press_->slideCarried(scene);
                                        },
                                        [self](QPointF scene) {
                                          if (!self) return;
                                          if (ElasticPress* e = self->elastic()) e->release();
                                          self->press_->releaseCarried(scene);
                                        },
                                        [self] {
                                          if (!self) return;
                                          if (ElasticPress* e = self->elastic()) e->release();
                                          self->press_->cancelCarried();
                                        }};
  // Gives the route the top sub-menu's card in the coordinates of the item it asks about, or
  // nothing while the first level stands alone.
  route_->surface() = [self](QQuickItem* item) -> std::optional<QRectF> {
    return self ? self->topCardIn(item) : std::nullopt;
  };
}

ElasticPress* PopupMenuController::elastic() const { return ElasticPress::maybeOf(this); }

void PopupMenuController::findRoute() {
  // A route that is already set stays, so the search does not override an assigned one.
  if (route_) return;
  // The popup's view carries its route; a menu outside a popup has none.
  for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
    // An item without this property gives an invalid value, the cast yields null and the walk goes
    // on upwards.
    const QVariant value = item->property("popupRoute");
    if (auto* route = qobject_cast<CommonPopupRoute*>(value.value<QObject*>())) {
      setRoute(route);
      return;
    }
  }
}

void PopupMenuController::itemChange(ItemChange change, const ItemChangeData& data) {
  // Both changes matter: the menu may be parented inside a subtree that joins its popup's view
  // later, and then the scene change is the one that finds the route.
  if (change == ItemParentHasChanged || change == ItemSceneChange) findRoute();
  QQuickItem::itemChange(change, data);
}

void PopupMenuController::setLevelCard(int level, QQuickItem* card) {
  if (level < 0) return;
  // Grows to fit whichever level reports first; slots skipped over stay null until their card
  // arrives.
  if (cards_.size() <= std::size_t(level)) cards_.resize(level + 1);
  cards_[level] = card;
}

void PopupMenuController::reportLevelSize(int level, double top, double width, double height) {
  if (level < 0) return;
  if (levelRects_.size() <= std::size_t(level)) levelRects_.resize(level + 1);
  levelRects_[level] = QRectF(0, top, width, height);
  QSizeF size;
  // Rectangles beyond the open levels are left out, so a late report from a closing card does not
  // enlarge the menu. A level of 200 by 300 at top 0 and one of 220 by 280 at top 40 give 220 by
  // 320.
  for (std::size_t i = 0; i < levelRects_.size() && i < levels_.size(); ++i) {
    size.setWidth(std::max(size.width(), levelRects_[i].width()));
    size.setHeight(std::max(size.height(), levelRects_[i].bottom()));
  }
  if (size == contentSize_) return;
  contentSize_ = size;
  emit contentSizeChanged();
}

std::optional<QRectF> PopupMenuController::topCardIn(QQuickItem* item) const {
  // The first level has no sub-menu card to return into.
  if (levels_.size() <= 1 || !item) return std::nullopt;
  const std::size_t top = levels_.size() - 1;
  if (cards_.size() <= top || !cards_[top]) return std::nullopt;
  auto* card = qobject_cast<PopupMenuCard*>(cards_[top].data());
  if (!card || !card->window() || card->size().isEmpty()) return std::nullopt;
  // Maps the part of the card drawn at the current progress, not the whole item.
  return card->mapRectToItem(item, card->cardRect());
}

double PopupMenuController::revealOffset(double rowTop, double rowHeight, double viewport,
                                         double content) {
  // With a row at 500 of height 40, a viewport of 300 and content of 900, (300 - 40) * 6/13 is 120
  // and the offset is 380. A row at 20 would give -100 and is held at 0. Content shorter than the
  // viewport makes the upper bound 0, which keeps the bounds of the clamp in order.
  const double alignment = 6.0 / 13.0;
  const double offset = rowTop - (viewport - rowHeight) * alignment;
  return std::clamp(offset, 0.0, std::max(0.0, content - viewport));
}

QQuickItem* PopupMenuController::rowItemAt(QQuickItem* item, QPointF scene) const {
  // Innermost first, topmost child first: the first row on the hit path wins.
  const auto children = item->childItems();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    QQuickItem* child = *it;
    // This area is itself a child of the item searched from, so it is skipped along with hidden
    // and disabled items.
    if (!child->isVisible() || !child->isEnabled() || child == this) continue;
    if (QQuickItem* found = rowItemAt(child, scene)) return found;
  }
  if (rowInfo(item) && item->contains(item->mapFromScene(scene))) return item;
  return nullptr;
}

std::optional<MenuRow> PopupMenuController::rowAt(QPointF scene) {
  if (!parentItem() || size().isEmpty()) return std::nullopt;
  const int top = levelCount() - 1;
  // Rows live in the menu beside this area; only the top level's rows take presses.
  QQuickItem* row = rowItemAt(parentItem(), scene);
  // Rows of the levels beneath may still be visible, but a press on them counts as no row.
  if (!row || rowInfo(row)->level() != top) return std::nullopt;
  const int index = rowInfo(row)->index();
  const MenuLevel& level = levels_.back();
  // The header row folds its level when held, except while a fold is running, where a hold would
  // toggle it open again.
  bool opensOnHold = index == -1 ? !folding_ : false;
  if (index >= 0 && index < level.items.size())
    opensOnHold = level.items.at(index)->hasChildren() && level.items.at(index)->enabled();
  // A row with nothing to do is still returned, with an empty action, so callers must test the
  // action before using it.
  return MenuRow{index, actionFor(index, row), opensOnHold};
}

// Builds the action without running it, judged against the top level. The result is empty for a
// disabled item, an index out of range, or a header index when just the first level is open. The
// closures run later, so they hold guarded pointers to the menu, the row and the item.
std::function<void()> PopupMenuController::actionFor(int index, QQuickItem* row) {
  const MenuLevel& level = levels_.back();
  QPointer<PopupMenuController> self(this);
  QPointer<QQuickItem> rowRef(row);
  if (index == -1) {
    if (levels_.size() <= 1) return nullptr;
    return [self] {
      if (self) self->toggleTop();
    };
  }
  if (index < 0 || index >= level.items.size()) return nullptr;
  QPointer<CommonPopupMenuItem> item(level.items.at(index));
  if (!item->enabled()) return nullptr;
  // Checked before hasAction(), so an item with both sub-items and an action opens its sub-menu.
  if (item->hasChildren())
    return [self, index, rowRef] {
      if (self) self->push(index, rowRef);
    };
  if (!item->hasAction()) return nullptr;
  return [self, item] {
    if (self && item) self->select(item);
  };
}

void PopupMenuController::activate(int index, QQuickItem* row) {
  if (auto action = actionFor(index, row)) action();
}

void PopupMenuController::select(CommonPopupMenuItem* item) {
  // The item may be destroyed with the menu before the action runs, so the closure checks for it
  // again.
  QPointer<CommonPopupMenuItem> target(item);
  auto run = [target] {
    if (target) target->trigger();
  };
  if (!route_) {
    run();
    return;
  }
  // The route is told to close first and then given the action to run; without a route the action
  // has run at once above.
  route_->pop();
  route_->runPicked(run);
}

void PopupMenuController::push(int index, QQuickItem* row) {
  // Measured before resolve() changes the levels, in this area's coordinates. It stays empty when
  // the row or the area has no size yet.
  std::optional<QRectF> rect;
  if (row && !row->size().isEmpty() && !size().isEmpty())
    rect = row->mapRectToItem(this, QRectF(QPointF(0, 0), row->size()));
  if (route_) route_->markUnfolded();
  // Opening a row during a fold abandons the fold. The flag is cleared before unfold_ jumps to 0,
  // so the listener cannot take that for a finished fold and remove the new step.
  if (folding_) {
    folding_ = false;
    emit foldingChanged();
  }
  steps_.push_back(menuStepFor(index, rect));
  resolve();
  unfold_.jumpTo(0);
  unfoldTop();
}

void PopupMenuController::unfoldTop() {
  // Set before the spring starts, so the listener knows which end it settled at. The value is not
  // put back to 0 here; push() does that for a new level, while a reopened one continues from
  // where its fold had got.
  unfoldTarget_ = 1;
  unfold_.springTo(unfoldSpring(), 1);
}

void PopupMenuController::pop() {
  // Does nothing on the first level or during a fold, so repeated calls close one level. The step
  // stays in steps_ until the listener sees the spring at rest.
  if (steps_.empty() || folding_) return;
  folding_ = true;
  emit foldingChanged();
  unfoldTarget_ = 0;
  unfold_.springTo(foldSpring(), 0);
}

void PopupMenuController::toggleTop() {
  if (folding_) {
    folding_ = false;
    emit foldingChanged();
    unfoldTop();
  } else {
    pop();
  }
}

void PopupMenuController::mousePressEvent(QMouseEvent* event) {
  // Refuses a press while another button is down or a press is running, and one that startPress()
  // turns down. An ignored press is free to reach the items underneath.
  if (event->buttons() != Qt::LeftButton || pressing_ ||
      !press_->startPress(event->scenePosition())) {
    event->ignore();
    return;
  }
  pressing_ = true;
  event->accept();
}

void PopupMenuController::mouseMoveEvent(QMouseEvent* event) {
  if (pressing_) press_->slidePress(event->scenePosition());
}

void PopupMenuController::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressing_) return;
  // Cleared before endPress(), so losing the mouse grab after the release is not handled as a
  // cancel.
  pressing_ = false;
  press_->endPress(event->scenePosition());
}

void PopupMenuController::mouseUngrabEvent() {
  // Reached with a press still running when something else takes the grab, so the press ends
  // without picking a row.
  if (!pressing_) return;
  pressing_ = false;
  press_->cancelPress();
}

void PopupMenuController::hoverMoveEvent(QHoverEvent* event) {
  // Hover positions are local to this item, while rowAt() expects scene coordinates.
  const std::optional<MenuRow> row = rowAt(mapToScene(event->position()));
  // A row without an action counts as not hovered, the same as empty space.
  const int index = row && row->action ? row->index : kNone;
  if (index == hovered_) return;
  hovered_ = index;
  emit hoverChanged();
}

void PopupMenuController::hoverLeaveEvent(QHoverEvent*) {
  if (hovered_ == kNone) return;
  hovered_ = kNone;
  emit hoverChanged();
}

}  // namespace tw::ui

#include "moc_popup_menu_controller.cpp"
