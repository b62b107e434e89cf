/*
 * Turns the page's actions, selection buttons, controls and menu rows into the lists the bar
 * shows. Setters emit `inputsChanged`, which runs `relayout` at once; changes in the page's lists
 * and destroyed entries go through `relayoutSoon`, which queues it. `relayout` builds fresh lists,
 * stops if they equal the stored ones, else stores them and signals the slices that differ. The
 * getters cut those slices from the stored weak pointers on each read, so what they return depends
 * on the last layout alone.
 */
#include "ui/scaffold/scaffold_action_layout.h"

#include <algorithm>

#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/bar_fold.h"
#include "ui/scaffold/icon_button_object.h"
#include "ui/scaffold/scaffold_actions.h"
#include "ui/scaffold/scaffold_controller.h"

namespace tw::ui {

namespace {

// Takes the half-open range from `from` to `to`, with `to` capped at the size. Positions count
// destroyed entries, which are then left out: [a, gone, c] from 1 gives [c].
template <class T>
QList<T*> slice(const QList<QPointer<T>>& list, qsizetype from, qsizetype to) {
  QList<T*> out;
  for (qsizetype i = from; i < std::min(to, list.size()); ++i) {
    if (list[i]) out.append(list[i].data());
  }
  return out;
}

// A read-only QML list over one of the layout's lists, read afresh, so an entry a page has
// dropped is never handed out.
template <class T, QList<T*> (ScaffoldActionLayout::*Of)() const>
QQmlListProperty<T> readOnlyList(ScaffoldActionLayout* layout) {
  auto count = [](QQmlListProperty<T>* list) -> qsizetype {
    return (static_cast<ScaffoldActionLayout*>(list->object)->*Of)().size();
  };
  // `value` returns null past the end, so an index taken before an entry was destroyed reads no
  // foreign memory.
  auto at = [](QQmlListProperty<T>* list, qsizetype i) {
    return (static_cast<ScaffoldActionLayout*>(list->object)->*Of)().value(i);
  };
  return {layout, nullptr, count, at};
}

}  // namespace

// Connected first, so with direct connections `relayout` has run before later listeners of
// `inputsChanged` read the lists.
ScaffoldActionLayout::ScaffoldActionLayout(QObject* parent) : QObject(parent) {
  connect(this, &ScaffoldActionLayout::inputsChanged, this, &ScaffoldActionLayout::relayout);
}

ScaffoldActionLayout::~ScaffoldActionLayout() = default;

void ScaffoldActionLayout::setController(ScaffoldController* controller) {
  if (controller_ == controller) return;
  // Without this a replaced controller would go on triggering layouts here.
  disconnect(sortModeWatch_);
  controller_ = controller;
  if (controller) {
    sortModeWatch_ = connect(controller, &ScaffoldController::sortModeChanged, this,
                             &ScaffoldActionLayout::relayout);
  }
  emit inputsChanged();
}

// An equal value ends the setter; otherwise the emit has the layout redone before the setter
// returns.
#define TW_SETTER(name, member, type)       \
  void ScaffoldActionLayout::name(type v) { \
    if (member == v) return;                \
    member = v;                             \
    emit inputsChanged();                   \
  }
TW_SETTER(setSearchAction, searchAction_, IconButtonObject*)
TW_SETTER(setSortAction, sortAction_, IconButtonObject*)
TW_SETTER(setSearchInBar, searchInBar_, bool)
TW_SETTER(setSortable, sortable_, bool)
TW_SETTER(setSource, source_, Source)
TW_SETTER(setPrimaryAction, primaryAction_, IconButtonObject*)
TW_SETTER(setConfirmation, confirmation_, IconButtonObject*)
#undef TW_SETTER

void ScaffoldActionLayout::setInputs(ScaffoldActions* inputs) {
  if (inputs_ == inputs) return;
  disconnect(inputsWatch_);
  inputs_ = inputs;
  if (inputs) {
    inputsWatch_ =
        connect(inputs, &ScaffoldActions::changed, this, &ScaffoldActionLayout::relayoutSoon);
  }
  emit inputsChanged();
}

// Queued, and once for any number of changes before it runs: also while an object is being
// destroyed, the page's lists may still be dropping it.
void ScaffoldActionLayout::relayoutSoon() {
  // `relayout` clears the flag, also when called directly while a queued call waits. That call
  // still runs and, if nothing changed since, ends at the equality check.
  if (relayoutPending_) return;
  relayoutPending_ = true;
  QMetaObject::invokeMethod(this, &ScaffoldActionLayout::relayout, Qt::QueuedConnection);
}

// Null for an empty list, and also when the first button was destroyed and the next layout has not
// run yet.
IconButtonObject* ScaffoldActionLayout::head() const {
  return buttons_.isEmpty() ? nullptr : buttons_[0].data();
}

IconButtonObject* ScaffoldActionLayout::second() const {
  return buttons_.size() < 2 ? nullptr : buttons_[1].data();
}

// `searchAction_` is tested first because two destroyed objects would otherwise compare equal as
// null.
bool ScaffoldActionLayout::headIsSearch() const {
  return !buttons_.isEmpty() && searchAction_ && buttons_[0] == searchAction_.data();
}

// What follows `head`, or follows `second` when grouped: [a, b, c] gives [b, c], or [c] when
// grouped.
QList<IconButtonObject*> ScaffoldActionLayout::restButtons() const {
  return slice(buttons_, grouped() ? 2 : (buttons_.isEmpty() ? 0 : 1), buttons_.size());
}

// A lone selection button makes no pair and goes to `selectionRestButtons` instead; four split
// into two and two.
QList<IconButtonObject*> ScaffoldActionLayout::selectionPairButtons() const {
  return selection_.size() >= 2 ? slice(selection_, 0, 2) : QList<IconButtonObject*>{};
}

QList<IconButtonObject*> ScaffoldActionLayout::selectionRestButtons() const {
  if (sortMode_) return {};
  return slice(selection_, selection_.size() >= 2 ? 2 : 0, selection_.size());
}

// Selection buttons come before the page's, with no regard to pairs or grouping.
QList<IconButtonObject*> ScaffoldActionLayout::trailingButtons() const {
  return slice(selection_, 0, selection_.size()) + slice(buttons_, 0, buttons_.size());
}

QQmlListProperty<IconButtonObject> ScaffoldActionLayout::rest() {
  return readOnlyList<IconButtonObject, &ScaffoldActionLayout::restButtons>(this);
}

QQmlListProperty<IconButtonObject> ScaffoldActionLayout::selectionPair() {
  return readOnlyList<IconButtonObject, &ScaffoldActionLayout::selectionPairButtons>(this);
}

QQmlListProperty<IconButtonObject> ScaffoldActionLayout::selectionRest() {
  return readOnlyList<IconButtonObject, &ScaffoldActionLayout::selectionRestButtons>(this);
}

QQmlListProperty<IconButtonObject> ScaffoldActionLayout::trailing() {
  return readOnlyList<IconButtonObject, &ScaffoldActionLayout::trailingButtons>(this);
}

QList<CommonPopupMenuItem*> ScaffoldActionLayout::menuRows() const {
  return slice(menu_, 0, menu_.size());
}

QQmlListProperty<CommonPopupMenuItem> ScaffoldActionLayout::menu() {
  return readOnlyList<CommonPopupMenuItem, &ScaffoldActionLayout::menuRows>(this);
}

QList<QQmlComponent*> ScaffoldActionLayout::widgetList() const {
  return slice(widgets_, 0, widgets_.size());
}

QQmlListProperty<QQmlComponent> ScaffoldActionLayout::widgets() {
  return readOnlyList<QQmlComponent, &ScaffoldActionLayout::widgetList>(this);
}

// The whole menu counts as one place, however many rows it has.
int ScaffoldActionLayout::trailingCount() const {
  return static_cast<int>(trailingButtons().size()) + (menu_.isEmpty() ? 0 : 1);
}

void ScaffoldActionLayout::relayout() {
  // Cleared before any signal goes out, so a change made by a listener can queue another layout.
  relayoutPending_ = false;
  const bool search = source_ == Search;
  const QList<IconButtonObject*> selection =
      inputs_ ? inputs_->selectionActions() : QList<IconButtonObject*>{};
  const QList<QQmlComponent*> pageWidgets =
      inputs_ && !search ? inputs_->widgets() : QList<QQmlComponent*>{};
  // Search wins over sort mode: while the source is `Search`, the controller's sort mode is not
  // looked at.
  const bool sortMode = !search && controller_ && controller_->sortMode();
  QList<QPointer<IconButtonObject>> buttons;
  QList<QPointer<CommonPopupMenuItem>> menu;
  QList<QPointer<QQmlComponent>> widgets;
  // In sort mode, or without a controller, these three lists stay empty and only the selection is
  // laid out.
  if (!sortMode && controller_) {
    QList<IconButtonObject*> pageActions;
    // The sort action leads the page's own actions, in search as well.
    if (sortable_ && sortAction_) pageActions.append(sortAction_);
    if (inputs_) pageActions += search ? inputs_->searchActions() : inputs_->actions();
    const QList<CommonPopupMenuItem*> menuItems =
        inputs_ && !search ? inputs_->menuItems() : QList<CommonPopupMenuItem*>{};
    // The third argument counts places already taken: three selection buttons take 2 (a pair and a
    // single), one page control adds 1, so 3.
    const ScaffoldController::Fold folded = controller_->fold(
        searchInBar_, pageActions,
        selectionSlots(static_cast<int>(selection.size())) + static_cast<int>(pageWidgets.size()),
        primaryAction_, confirmation_, menuItems);
    // The fold is told of the search only by a flag, so its button is put in front here, where
    // `headIsSearch` looks for it.
    if (searchInBar_ && searchAction_) buttons.append(searchAction_.data());
    for (IconButtonObject* b : folded.bar) buttons.append(b);
    for (CommonPopupMenuItem* row : folded.menu) menu.append(row);
    for (QQmlComponent* w : pageWidgets) widgets.append(w);
  }
  QList<QPointer<IconButtonObject>> kept(selection.begin(), selection.end());
  // A destroyed entry now reads as null, so a stored list that held it differs from a fresh list
  // of live entries and the layout goes on.
  if (sortMode == sortMode_ && buttons == buttons_ && kept == selection_ && menu == menu_ &&
      widgets == widgets_) {
    return;
  }
  // Copies of the slices as listeners could last read them; they must be taken before the members
  // change, since the getters read those.
  const QList<IconButtonObject*> rest = restButtons(), pair = selectionPairButtons(),
                                 selectionRest = selectionRestButtons(),
                                 trailing = trailingButtons();
  const QList<CommonPopupMenuItem*> rows = menuRows();
  const QList<QQmlComponent*> controls = widgetList();
  // A dropped object is already missing from the lists above: tell them all afresh.
  auto isGone = [](const auto& p) { return p.isNull(); };
  // Needed because a stored [a, gone] already reads as [a]: compared with a new [a] it would seem
  // unchanged, though the entry was shown before.
  const bool dropped = std::any_of(buttons_.begin(), buttons_.end(), isGone) ||
                       std::any_of(selection_.begin(), selection_.end(), isGone) ||
                       std::any_of(menu_.begin(), menu_.end(), isGone) ||
                       std::any_of(widgets_.begin(), widgets_.end(), isGone);
  // All five members are replaced before the first signal, so a listener that reads another list
  // gets the same new layout.
  sortMode_ = sortMode;
  buttons_ = std::move(buttons);
  selection_ = std::move(kept);
  menu_ = std::move(menu);
  widgets_ = std::move(widgets);
  if (dropped || rest != restButtons()) emit restChanged();
  // The pair ignores sort mode, unlike the rest of the selection: entering sort mode with three
  // selection buttons changes only the latter.
  if (dropped || pair != selectionPairButtons()) emit selectionPairChanged();
  if (dropped || selectionRest != selectionRestButtons()) emit selectionRestChanged();
  if (dropped || trailing != trailingButtons()) emit trailingChanged();
  if (dropped || rows != menuRows()) emit menuChanged();
  if (dropped || controls != widgetList()) emit widgetsChanged();
  // Watches are renewed before `layoutChanged`, so an entry destroyed by one of its listeners is
  // noticed.
  watchDrops();
  emit layoutChanged();
}

// Through relayoutSoon: an entry of the page's lists that goes also tells the lists' change, and
// the two make one layout.
void ScaffoldActionLayout::watchDrops() {
  // An entry that stays from one layout to the next would otherwise gain one more connection each
  // time.
  for (const auto& watch : dropWatches_) disconnect(watch);
  dropWatches_.clear();
  // An object found in two lists is watched twice; `relayoutSoon` merges both calls into one
  // layout.
  auto watch = [this](QObject* o) {
    if (o) {
      dropWatches_.append(
          connect(o, &QObject::destroyed, this, &ScaffoldActionLayout::relayoutSoon));
    }
  };
  for (const auto& b : buttons_) watch(b.data());
  for (const auto& b : selection_) watch(b.data());
  for (const auto& row : menu_) watch(row.data());
  for (const auto& w : widgets_) watch(w.data());
}

}  // namespace tw::ui

#include "moc_scaffold_action_layout.cpp"
