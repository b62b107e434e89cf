/*
 * Shields a page's bottom insets from a keyboard that rises for something outside it. update()
 * gathers the live insets, the focus and the page's activity, lets nextKeyboardHold choose between
 * holding and following, and passes the safe area on through this item's own MediaScope. It runs
 * again when the keyboard inset, the parent's padding, the window's focus, the page's activity or
 * the item's surroundings change.
 */
#include "ui/layout/keyboard_inset_hold.h"

#include <QQuickWindow>
#include <QtQml/qqml.h>

#include "ui/layout/media_scope.h"
#include "ui/layout/page_scopes.h"

namespace tw::ui {

// Returns the insets to hold, or none to follow the live ones. A hidden page's held keyboard can
// fall but not rise: hidden with 300, it goes to 0 as the keyboard closes and stays at 0 when
// another page raises it to 300. Shown again, it keeps 0 until the live keyboard is back to 0,
// unless focus moves inside, which ends the hold at once.
std::optional<BottomInsets> nextKeyboardHold(const std::optional<BottomInsets>& held,
                                             const BottomInsets& last, const BottomInsets& live,
                                             bool focusInside, bool shown) {
  if (focusInside) return std::nullopt;
  std::optional<BottomInsets> candidate = held;
  // A page just hidden starts from the last insets it had.
  if (!candidate && !shown) candidate = last;
  if (candidate && live.keyboard > candidate->keyboard) return candidate;
  if (shown) return std::nullopt;
  return live;
}

KeyboardInsetHold::KeyboardInsetHold(QQuickItem* parent) : QQuickItem(parent) {}

KeyboardInsetHold::~KeyboardInsetHold() = default;

void KeyboardInsetHold::setLiveKeyboardInset(double inset) {
  if (inset == liveKeyboard_) return;
  liveKeyboard_ = inset;
  emit liveChanged();
  update();
}

void KeyboardInsetHold::componentComplete() {
  QQuickItem::componentComplete();
  auto* activity = qobject_cast<PageActivityScopeAttached*>(
      qmlAttachedPropertiesObject<PageActivityScope>(this));
  if (activity)
    connect(activity, &PageActivityScopeAttached::activeChanged, this, &KeyboardInsetHold::update);
  watchSurroundings();
  update();
}

void KeyboardInsetHold::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // Before completion there is nothing to rewire; componentComplete does the first round.
  if (!isComponentComplete()) return;
  if (change == ItemParentHasChanged || change == ItemSceneChange) {
    watchSurroundings();
    update();
  }
}

void KeyboardInsetHold::watchSurroundings() {
  if (parentMedia_) disconnect(parentMedia_, nullptr, this, nullptr);
  // Read from the parent, because update() writes this item's own MediaScope and reading that
  // would feed the result back in.
  parentMedia_ = parentItem() ? qmlAttachedPropertiesObject<MediaScope>(parentItem()) : nullptr;
  if (auto* media = qobject_cast<MediaScopeAttached*>(parentMedia_))
    connect(media, &MediaScopeAttached::paddingChanged, this, &KeyboardInsetHold::update);
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window();
  // Focus moving inside drops the hold.
  if (window_)
    connect(window_, &QQuickWindow::activeFocusItemChanged, this, &KeyboardInsetHold::update);
}

BottomInsets KeyboardInsetHold::live() const {
  auto* media = qobject_cast<MediaScopeAttached*>(parentMedia_);
  return {media ? media->paddingBottom() : 0.0, liveKeyboard_};
}

bool KeyboardInsetHold::focusInside() const {
  QQuickItem* focus = window_ ? window_->activeFocusItem() : nullptr;
  // Focus on the window's content item means no particular item has it.
  if (!focus || focus == window_->contentItem()) return false;
  for (QQuickItem* i = focus->parentItem(); i; i = i->parentItem()) {
    if (i == this) return true;
  }
  return false;
}

bool KeyboardInsetHold::shown() const {
  auto* activity = qobject_cast<PageActivityScopeAttached*>(
      qmlAttachedPropertiesObject<PageActivityScope>(const_cast<KeyboardInsetHold*>(this), false));
  return !activity || activity->active();
}

void KeyboardInsetHold::update() {
  const BottomInsets liveNow = live();
  const auto next = nextKeyboardHold(held_, last_, liveNow, focusInside(), shown());
  const BottomInsets before = seen();
  const bool wasHolding = held_.has_value();
  held_ = next;
  // Remembers the insets in force, held or live, as the start of a later hold.
  last_ = held_ ? *held_ : liveNow;
  if (auto* own = qobject_cast<MediaScopeAttached*>(qmlAttachedPropertiesObject<MediaScope>(this)))
    own->setPaddingBottom(seen().safeArea);
  // A hold that starts or ends is announced even when the insets stay equal.
  if (!(before == seen()) || wasHolding != held_.has_value()) emit insetsChanged();
}

}  // namespace tw::ui

#include "moc_keyboard_inset_hold.cpp"
