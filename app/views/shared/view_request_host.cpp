#include "views/shared/view_request_host.h"

#include <QQmlContext>
#include <QQmlEngine>

#include "base/common_print.h"

namespace tw::views {

QQmlComponent* ViewRequestViews::componentOf(ViewKind kind) const {
  switch (kind) {
    case ViewKind::shop:
      return shop_;
    case ViewKind::trafficShop:
      return trafficShop_;
    case ViewKind::renewal:
      return renewal_;
    case ViewKind::shopPage:
      return shopPage_;
    case ViewKind::renewSheet:
      return renewSheet_;
    case ViewKind::trafficSheet:
      return trafficSheet_;
    case ViewKind::invitePage:
      return invitePage_;
    case ViewKind::supportPage:
      return supportPage_;
  }
  return nullptr;
}

ViewRequestHostModel::ViewRequestHostModel(state::Container* container, QObject* parent)
    : ViewModel(container, parent) {
  // A scope found later brings its own requests object.
  whenBound([this](state::Container& c) {
    QObject::disconnect(connection_);
    connection_ = connect(c.read(viewRequestsProvider).get(), &ViewRequests::requested, this,
                          &ViewRequestHostModel::take);
  });
}

void ViewRequestHostModel::setViews(ViewRequestViews* views) {
  if (views_ == views) return;
  views_ = views;
  emit viewsChanged();
}

void ViewRequestHostModel::take(ViewRequest* request) {
  // An open request goes with its host, and reads as dismissed then.
  request->setParent(this);
  QQmlComponent* component = views_ ? views_->componentOf(request->kind()) : nullptr;
  if (!component) {
    commonPrint().log(nameOf(request->kind()) + " is not available in this build",
                      LogLevel::warning);
    request->fail(notAvailable(request->kind()));
    return;
  }
  switch (shapeOf(request->kind())) {
    case ViewShape::page:
      emit pageRequested(request, component);
      return;
    case ViewShape::sheet:
      emit sheetRequested(request, component);
      return;
    case ViewShape::flow:
      break;
  }
  QQmlContext* context = qmlContext(this);
  QObject* made = component->create(context ? context : component->creationContext());
  auto* flow = qobject_cast<ViewFlow*>(made);
  if (!flow) {
    delete made;
    request->fail(notAvailable(request->kind()));
    return;
  }
  // The flow lives as long as its request.
  QQmlEngine::setObjectOwnership(flow, QQmlEngine::CppOwnership);
  flow->setParent(request);
  flow->start(*request, container());
}

}  // namespace tw::views

#include "moc_view_request_host.cpp"
