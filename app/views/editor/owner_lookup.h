// The view model an item is shown under, for QML inside a component that a Loader makes (the
// scaffold's title, a search field's trailing part): the page's ids are out of the QML
// compiler's reach there, so such an item reads the model as an attached property instead
// (EditorPageViewModel.model, FindPanelViewModel.model), found by walking up the items to the
// first one whose `model` is a model of the looked-for type, again whenever the item moves.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace tw::views {

// Follows the owner item's parent and publishes the first `model` above it that is a `type`.
// An attached type is this with a typed `model` property (moc takes no templates).
class OwnerLookup : public QObject {
  Q_OBJECT

 public:
  OwnerLookup(QObject* owner, const QMetaObject& type);
  QObject* model() const { return model_; }

  // What the first item above `item` shows as its `model` property when that is a `type`;
  // null when none does.
  static QObject* modelAbove(const QQuickItem* item, const QMetaObject& type);

 signals:
  void modelChanged();

 private:
  void refresh();

  const QMetaObject& type_;
  QPointer<QQuickItem> item_;
  QPointer<QObject> model_;
  bool retried_ = false;
};

}  // namespace tw::views
