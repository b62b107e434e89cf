// The view model an item is shown under, for QML inside a component that a Loader makes (the
// scaffold's title, a search field's trailing part): the page's ids are out of the QML
// compiler's reach there, so such an item reads the model as an attached property instead
// (EditorPageViewModel.model, FindPanelViewModel.model), found by walking up the items to the
// first one whose `model` is a model of that type, again whenever the item moves.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace tw::views {

// The T that the first item above `item` with one shows as its `model` property (the
// page's and the bar's alias of their view model); null when none does.
template <class T>
T* ownedModelAbove(QQuickItem* item) {
  for (QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem())
    if (auto* model = qobject_cast<T*>(at->property("model").template value<QObject*>()))
      return model;
  return nullptr;
}

// Follows the item's parent and calls `found` with the model above it, when that changes.
class OwnerLookup : public QObject {
  Q_OBJECT

 public:
  explicit OwnerLookup(QObject* owner);
  QObject* model() const { return model_; }

 signals:
  void modelChanged();

 protected:
  // The model above `item`, of the subclass's type.
  virtual QObject* lookUp(QQuickItem* item) const = 0;
  void refresh();

 private:
  QPointer<QQuickItem> item_;
  QPointer<QObject> model_;
  bool retried_ = false;
};

}  // namespace tw::views
