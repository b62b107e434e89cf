/*
 * Receives the requests routed to this host and gets their pages shown. Binding to a container
 * registers the host with that container's ViewRequests, which calls take() for a page that
 * shows() accepts. take() picks the component from the table, then either emits the signal for the
 * page's shape or creates and starts a flow itself.
 */
#include "views/shared/view_request_host.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace tw::views {

ViewRequestHostModel::ViewRequestHostModel(state::Container* container, QObject* parent)
    : ViewModel(container, parent) {
  // A scope found later brings its own requests object.
  whenBound([this](state::Container& c) {
    // Binding can happen again with another container; leaving the old requests object first keeps
    // the host from being registered with two.
    if (requests_) requests_->removeHost(this);
    requests_ = c.read(viewRequestsProvider);
    requests_->addHost(this);
  });
}

ViewRequestHostModel::~ViewRequestHostModel() {
  // ViewRequests keeps plain host pointers, so without this its next open() would call a destroyed
  // host.
  if (requests_) requests_->removeHost(this);
}

void ViewRequestHostModel::setTable(PageTable* table) {
  if (table_ == table) return;
  table_ = table;
  emit tableChanged();
}

void ViewRequestHostModel::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  emit activeChanged();
}

void ViewRequestHostModel::take(ViewRequest* request) {
  // An open request goes with its host, and reads as dismissed then.
  request->setParent(this);
  QQmlComponent* component = table_ ? table_->component(request->page()) : nullptr;
  if (!component) {
    request->fail(notAvailable(request->page()));
    return;
  }
  switch (pageInfo(request->page()).shape) {
    case PageShape::page:
      emit pageRequested(request, component);
      return;
    case PageShape::sheet:
      emit sheetRequested(request, component);
      return;
    case PageShape::extend:
      emit extendRequested(request, component);
      return;
    case PageShape::sideSheet:
      emit sideSheetRequested(request, component);
      return;
    case PageShape::flow:
      break;
  }
  QQmlContext* context = qmlContext(this);
  // A host that was not created in a QML context has none, and the component's own context stands
  // in.
  QObject* made = component->create(context ? context : component->creationContext());
  auto* flow = qobject_cast<ViewFlow*>(made);
  if (!flow) {
    // create() may return null or an object that is not a ViewFlow; deleting null does nothing.
    delete made;
    request->fail(notAvailable(request->page()));
    return;
  }
  // The flow lives as long as its request.
  QQmlEngine::setObjectOwnership(flow, QQmlEngine::CppOwnership);
  flow->setParent(request);
  flow->start(*request, container());
}

}  // namespace tw::views

#include "moc_view_request_host.cpp"
