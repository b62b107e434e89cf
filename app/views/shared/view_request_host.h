// ViewRequestViews and ViewRequestHostModel: the host's side of view requests. The table names
// the component of each kind a build has (the shell's table is NavShellViews.qml); the host model
// takes each request, runs a flow itself and hands pages and sheets to its QML host to show.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

#include "platform/state/container.h"
#include "viewkit/view_model.h"
#include "views/shared/view_requests.h"

namespace tw::views {

// A kind run as a flow: made from its component, started with the request and the host's
// container; it finishes the request when what it opened has closed.
class ViewFlow : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using QObject::QObject;
  virtual void start(ViewRequest& request, state::Container& container) = 0;
};

class ViewRequestViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* shop MEMBER shop_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* trafficShop MEMBER trafficShop_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* renewal MEMBER renewal_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* shopPage MEMBER shopPage_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* renewSheet MEMBER renewSheet_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* trafficSheet MEMBER trafficSheet_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* invitePage MEMBER invitePage_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* supportPage MEMBER supportPage_ NOTIFY changed FINAL)

 public:
  using QObject::QObject;
  // Null for a kind this build does not show.
  QQmlComponent* componentOf(ViewKind kind) const;

 signals:
  void changed();

 private:
  QQmlComponent* shop_ = nullptr;
  QQmlComponent* trafficShop_ = nullptr;
  QQmlComponent* renewal_ = nullptr;
  QQmlComponent* shopPage_ = nullptr;
  QQmlComponent* renewSheet_ = nullptr;
  QQmlComponent* trafficSheet_ = nullptr;
  QQmlComponent* invitePage_ = nullptr;
  QQmlComponent* supportPage_ = nullptr;
};

class ViewRequestHostModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::ViewRequestViews* views READ views WRITE setViews NOTIFY viewsChanged FINAL)

 public:
  explicit ViewRequestHostModel(QObject* parent = nullptr)
      : ViewRequestHostModel(nullptr, parent) {}
  ViewRequestHostModel(state::Container* container, QObject* parent = nullptr);

  ViewRequestViews* views() const { return views_; }
  void setViews(ViewRequestViews* views);

  // A request from C++; fails it when the table has no view for its kind.
  void take(ViewRequest* request);

 signals:
  void viewsChanged();
  // The QML host pushes the page or shows the form sheet, and finishes the request with the
  // route's result.
  void pageRequested(tw::views::ViewRequest* request, QQmlComponent* page);
  void sheetRequested(tw::views::ViewRequest* request, QQmlComponent* sheet);

 private:
  QPointer<ViewRequestViews> views_;
  QMetaObject::Connection connection_;
};

}  // namespace tw::views
