// CommonPopScope: lets a page answer before Back or a barrier tap pops its route: onPop(answer)
// returns whether the page may go, or returns nothing and calls answer(bool) later; an optional
// afterPop runs once a confirmed pop has happened. While it asks, the route cannot be swiped.
#pragma once

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/navigation/route.h"

namespace tw::ui {

// The answer function handed to onPop; it answers once.
class PopAnswer : public QObject {
  Q_OBJECT
 public:
  PopAnswer(std::function<void(bool)> answer, QObject* parent)
      : QObject(parent), answer_(std::move(answer)) {}
  Q_INVOKABLE void answer(bool allow) {
    if (auto a = std::move(answer_)) a(allow);
    answer_ = nullptr;
  }

 private:
  std::function<void(bool)> answer_;
};

class CommonPopScope : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QJSValue onPop READ onPop WRITE setOnPop NOTIFY changed FINAL)
  Q_PROPERTY(QJSValue afterPop READ afterPop WRITE setAfterPop NOTIFY changed FINAL)

 public:
  explicit CommonPopScope(QQuickItem* parent = nullptr);
  ~CommonPopScope() override;

  QJSValue onPop() const { return onPop_; }
  void setOnPop(const QJSValue& callback);
  QJSValue afterPop() const { return afterPop_; }
  void setAfterPop(const QJSValue& callback);

 signals:
  void changed();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void attach();
  void detach();
  void ask(std::function<void(bool)> answer);

  QJSValue onPop_;
  QJSValue afterPop_;
  QPointer<Route> route_;
};

}  // namespace tw::ui
