/*
 * Resolves the sort flag for a reader by climbing its visual parents to the nearest scope that has
 * set one. The link found is kept, and that scope's change signal is passed on as the reader's
 * own. A reader that finds none waits on its engine's registry, which a scope's first set wakes.
 */
#include "ui/scaffold/sort_mode_scope.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace tw::ui {

SortModeScopeRegistry* SortModeScopeRegistry::of(const QObject* object) {
  QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
  if (!engine) return nullptr;
  auto* registry = engine->findChild<SortModeScopeRegistry*>(QString(), Qt::FindDirectChildrenOnly);
  return registry ? registry : new SortModeScopeRegistry(engine);
}

SortModeScopeAttached::SortModeScopeAttached(QObject* owner) : QObject(owner) {}

SortModeScopeAttached* SortModeScopeAttached::source() const {
  if (set_) return nullptr;
  if (source_) return source_;
  auto* item = qobject_cast<QQuickItem*>(parent());
  for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
    auto* scope =
        qobject_cast<SortModeScopeAttached*>(qmlAttachedPropertiesObject<SortModeScope>(up, false));
    if (scope && scope->set_) {
      source_ = scope;
      connect(scope, &SortModeScopeAttached::sortingChanged, this,
              &SortModeScopeAttached::sortingChanged);
      return scope;
    }
  }
  // The scope above may be set only later in the same creation: look again then.
  SortModeScopeRegistry* registry = waiting_ ? nullptr : SortModeScopeRegistry::of(item);
  if (registry) {
    // Marked before connecting, so repeated reads of sorting() add only one connection.
    waiting_ = true;
    auto* self = const_cast<SortModeScopeAttached*>(this);
    connect(registry, &SortModeScopeRegistry::scopeSet, self, [self] {
      if (self->source_ || self->set_) return;
      // The reader has answered false until now, so only a scope that is on counts as a change.
      if (self->source() && self->sorting()) emit self->sortingChanged();
    });
  }
  return nullptr;
}

bool SortModeScopeAttached::sorting() const {
  if (set_) return sorting_;
  SortModeScopeAttached* up = source();
  return up ? up->sorting() : false;
}

void SortModeScopeAttached::setSorting(bool sorting) {
  // Must be read before set_ changes, because afterwards sorting() no longer looks at the scope
  // above.
  const bool before = this->sorting();
  const bool first = !set_;
  set_ = true;
  sorting_ = sorting;
  if (before != sorting) emit sortingChanged();
  if (!first) return;
  if (SortModeScopeRegistry* registry = SortModeScopeRegistry::of(parent()))
    emit registry->scopeSet();
}

}  // namespace tw::ui

#include "moc_sort_mode_scope.cpp"
